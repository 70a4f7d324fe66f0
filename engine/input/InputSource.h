#pragma once
// Where the frame's raw input comes from: the window's events or a script.
#include <bitset>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct RawInput {
  Vector2 pointer;            // pixels, y up
  bool pointerHeld = false;   // first button or first touch
  std::bitset<static_cast<int>(KeyCode::Count)> keys;
  float scroll = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills the state as it is now; called once per frame when input is latched.
  virtual void Poll(RawInput& state) = 0;
};

}  // namespace engine
