/*
 * Samples separate colour and alpha keys at one parameter and joins the results. SetKeys clamps
 * and sorts both lists, which the binary search in Locate relies on; Evaluate then blends using
 * the index and weight Locate returns.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Index i of the key at or before t and the blend weight towards key i + 1.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t, GradientMode mode) {
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  if (next == keys.begin()) return {0, 0.0f};
  std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  // Weight 0 tells Evaluate to leave key i + 1 alone, which past the last key does not exist.
  if (next == keys.end() || mode == GradientMode::Fixed) return {i, 0.0f};
  float span = next->time - keys[i].time;
  // Keys at 0.2 and 0.6 with t = 0.3 give index 0 and weight 0.25.
  return {i, span > 0.0f ? (t - keys[i].time) / span : 1.0f};
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Clamped before sorting, so keys at 1.5 and 2 both land on 1 and keep their given order.
  for (Key& k : keys) k.time = Mathf::Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  SortKeys(colorKeys_);
  SortKeys(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  Color rgb = Color::white();
  if (!colorKeys_.empty()) {
    auto [i, w] = Locate(colorKeys_, t, mode);
    rgb = w > 0.0f ? Color::LerpUnclamped(colorKeys_[i].color, colorKeys_[i + 1].color, w) : colorKeys_[i].color;
  }
  float alpha = 1.0f;
  if (!alphaKeys_.empty()) {
    auto [i, w] = Locate(alphaKeys_, t, mode);
    alpha = w > 0.0f ? Mathf::LerpUnclamped(alphaKeys_[i].alpha, alphaKeys_[i + 1].alpha, w) : alphaKeys_[i].alpha;
  }
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
