#pragma once
// What gameplay needs of an animation: its length, whether it loops, and its
// timed events (kept sorted by time). There are no poses: nothing in the
// game reads bones, only lengths and events.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationClip {
 public:
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;

  // Sorts the events; an event at the very end of a looping clip moves just
  // before the end so that it belongs to the lap it ends.
  void Normalize();
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

}  // namespace engine
