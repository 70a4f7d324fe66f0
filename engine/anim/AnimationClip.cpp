/*
 * Issues clip serials and keeps event times inside the clip, sorted, after loading or stretching.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::uint64_t AnimationClip::NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void AnimationClip::Normalize() {
  for (auto& e : events) {
    if (e.time < 0) e.time = 0;
    if (e.time > length) e.time = length;
    // Animators fire looping events strictly before the lap's end, so one at 1.0 of a 1 s clip
    // would never fire; it moves to 0.999999.
    if (loop && e.time >= length) e.time = length * 0.999999f;
  }
  std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::Stretch(float newLength) {
  if (!(newLength > 0) || !(length > 0) || newLength == length) return;
  const float k = newLength / length;
  for (auto& c : curves)
    for (auto& key : c.keys) key.time *= k;
  for (auto& e : events) e.time *= k;
  length = newLength;
  Normalize();
}

}  // namespace engine
