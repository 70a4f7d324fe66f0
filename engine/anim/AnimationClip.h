#pragma once
// An animation: its length, whether it loops, its timed events (kept sorted
// by time), and the keyframed curves that pose the model's parts. Gameplay
// reads only lengths and events; the curves are the look. A clip without
// curves moves nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/TransformCurve.h"

namespace engine {

class AnimationClip {
 public:
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<TransformCurve> curves;

  AnimationClip() : serial_(NextSerial()) {}
  // A copy is another clip (its curves may be changed independently).
  AnimationClip(const AnimationClip& other)
      : name(other.name), length(other.length), loop(other.loop), events(other.events), curves(other.curves),
        serial_(NextSerial()) {}
  AnimationClip& operator=(const AnimationClip& other) {
    name = other.name;
    length = other.length;
    loop = other.loop;
    events = other.events;
    curves = other.curves;
    serial_ = NextSerial();
    return *this;
  }

  // Sorts the events; an event at the very end of a looping clip moves just
  // before the end so that it belongs to the lap it ends.
  void Normalize();
  // Stretches the clip to a new length: key and event times scale with it.
  void Stretch(float newLength);

  // Never shared by two clips, never reused: an animator remembers by it
  // which of its model's parts a clip moves.
  std::uint64_t serial() const { return serial_; }

 private:
  static std::uint64_t NextSerial();
  std::uint64_t serial_;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

}  // namespace engine
