#pragma once
// Colour over a 0..1 parameter, built from separate colour and alpha keys so
// fades and tints can be authored independently.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white();
  float time = 0.0f;

  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys
  Fixed,  // each key holds until the next key's time
};

class Gradient {
 public:
  // Opaque white everywhere.
  Gradient();

  // Keys are sorted by time (times are clamped to 0..1). An empty list means
  // white / opaque for that part.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  GradientMode mode = GradientMode::Blend;

  // t clamped to 0..1; before the first key / after the last one the end key holds.
  Color Evaluate(float t) const;

  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
