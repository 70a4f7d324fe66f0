#pragma once
// The input facade: the primary pointer, keys, named axes and buttons, as
// latched once per frame from the current input source.
#include <memory>
#include <string>

#include "engine/input/InputSource.h"
#include "engine/math/Vector3.h"

namespace engine {

class ScriptedInputSource;

class Input {
 public:
  // The pointer in pixels, y up (z is 0).
  static Vector3 mousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // "Horizontal", "Vertical" (keys, smoothed toward -1..1), "Mouse X",
  // "Mouse Y" (pointer movement this frame); unknown names read 0.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name);
  // "Jump" (space), "Run" (left shift), "Fire1" (first pointer button).
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  // The source read at each latch. By default a scripted source with nothing pressed.
  static void SetSource(std::shared_ptr<InputSource> source);
  static InputSource& source();
  // A fresh scripted source, made current (tests and bots).
  static ScriptedInputSource& UseScripted();
  // Called by the frame loop once per frame.
  static void Latch();
  // The raw state the last latch read (what a recording keeps of a frame).
  static const RawInput& latched();
  // Forgets all state (a new world, a new test).
  static void Reset();
};

}  // namespace engine
