#pragma once
// Input set by code: tests, bots and replays drive the pointer and keys.
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  void Poll(RawInput& state) override { state = next_; }

  void SetPointer(const Vector2& position) { next_.pointer = position; }
  void PressPointer(const Vector2& position) { next_.pointer = position; next_.pointerHeld = true; }
  void ReleasePointer() { next_.pointerHeld = false; }
  void SetKey(KeyCode key, bool held) { next_.keys.set(static_cast<int>(key), held); }
  // Lets go of everything; the pointer stays where it is.
  void ReleaseAll() {
    RawInput released;
    released.pointer = next_.pointer;
    next_ = released;
  }
  const RawInput& state() const { return next_; }

 private:
  RawInput next_;
};

}  // namespace engine
