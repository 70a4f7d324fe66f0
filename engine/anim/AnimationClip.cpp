#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::Normalize() {
  for (auto& e : events) {
    if (e.time < 0) e.time = 0;
    if (e.time > length) e.time = length;
    if (loop && e.time >= length) e.time = length * 0.999999f;
  }
  std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
