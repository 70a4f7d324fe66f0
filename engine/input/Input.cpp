/*
 * Keeps one shared input state holding this frame's and the previous frame's raw input, and
 * answers queries from those two snapshots. Latch moves the current snapshot back, polls the
 * source and advances the smoothed axes. Down and Up queries compare the snapshots, so they hold
 * from one latch to the next and give the same answer to each caller in between.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

struct AxisState {
  float smoothed = 0;
};

struct InputState {
  // Starts with a scripted source, and SetSource ignores null, so Latch has a source to poll.
  std::shared_ptr<InputSource> source = std::make_shared<ScriptedInputSource>();
  RawInput now, before;
  Vector2 pointerDelta;
  AxisState horizontal, vertical;
  bool latchedOnce = false;
};

InputState& S() {
  static InputState s;
  return s;
}

bool Key(const RawInput& r, KeyCode k) { return r.keys.test(static_cast<int>(k)); }

// Opposite keys cancel to 0, and holding both keys of one direction still gives 1, not 2.
float RawAxis(const RawInput& r, bool horizontal) {
  float v = 0;
  if (horizontal) {
    if (Key(r, KeyCode::D) || Key(r, KeyCode::RightArrow)) v += 1;
    if (Key(r, KeyCode::A) || Key(r, KeyCode::LeftArrow)) v -= 1;
  } else {
    if (Key(r, KeyCode::W) || Key(r, KeyCode::UpArrow)) v += 1;
    if (Key(r, KeyCode::S) || Key(r, KeyCode::DownArrow)) v -= 1;
  }
  return v;
}

// Smoothed axes move toward the raw value at 3 units a second and snap back
// through zero when the direction flips, as players expect from key steering.
void Smooth(AxisState& a, float raw, float dt) {
  // At a dt of 0.02 the step is 0.06, so a full press from rest takes about a third of a second.
  const float sensitivity = 3.0f, gravity = 3.0f;
  if (raw != 0) {
    // A negative product means opposite signs: at 0.5 with raw -1 the value drops to 0 and then
    // moves to -0.06 in the same step.
    if (raw * a.smoothed < 0) a.smoothed = 0;
    a.smoothed = Mathf::MoveTowards(a.smoothed, raw, sensitivity * dt);
  } else {
    a.smoothed = Mathf::MoveTowards(a.smoothed, 0, gravity * dt);
  }
}

KeyCode ButtonKey(const std::string& name) {
  if (name == "Jump") return KeyCode::Space;
  if (name == "Run") return KeyCode::LeftShift;
  return KeyCode::None;
}

bool Button(const RawInput& r, const std::string& name) {
  if (name == "Fire1") return r.pointerHeld || Key(r, KeyCode::LeftControl);
  KeyCode k = ButtonKey(name);
  // Unknown names map to None, which must not be looked up as a key.
  return k != KeyCode::None && Key(r, k);
}

}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) {
  if (source) S().source = std::move(source);
}

InputSource& Input::source() { return *S().source; }

const RawInput& Input::latched() { return S().now; }

ScriptedInputSource& Input::UseScripted() {
  auto s = std::make_shared<ScriptedInputSource>();
  ScriptedInputSource& ref = *s;
  S().source = std::move(s);
  return ref;
}

// Clears snapshots, axes and the first-latch mark but keeps the source, held in a local while the
// state is replaced.
void Input::Reset() {
  auto source = S().source;
  S() = InputState{};
  S().source = source;
}

void Input::Latch() {
  InputState& s = S();
  // Must come before Poll, which overwrites the current snapshot; otherwise no press or release
  // would ever show.
  s.before = s.now;
  s.source->Poll(s.now);
  // The first latch has no earlier pointer position, so it borrows the current one and the delta
  // is zero rather than a jump from the origin.
  if (!s.latchedOnce) {
    s.before.pointer = s.now.pointer;
    s.latchedOnce = true;
  }
  s.pointerDelta = s.now.pointer - s.before.pointer;
  // Without a world there is no frame time to read, and a zero step keeps the axes from advancing.
  float dt = World::HasCurrent() ? Time::unscaledDeltaTime() : 0.0f;
  Smooth(s.horizontal, RawAxis(s.now, true), dt);
  Smooth(s.vertical, RawAxis(s.now, false), dt);
}

Vector3 Input::mousePosition() { return Vector3(S().now.pointer.x, S().now.pointer.y, 0); }

// Only button 0 exists here; other numbers read false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().now.pointerHeld && !S().before.pointerHeld; }
bool Input::GetMouseButton(int b) { return b == 0 && S().now.pointerHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && !S().now.pointerHeld && S().before.pointerHeld; }
int Input::touchCount() { return S().now.pointerHeld ? 1 : 0; }

bool Input::GetKeyDown(KeyCode k) { return Key(S().now, k) && !Key(S().before, k); }
bool Input::GetKey(KeyCode k) { return Key(S().now, k); }
bool Input::GetKeyUp(KeyCode k) { return !Key(S().now, k) && Key(S().before, k); }

float Input::GetAxisRaw(const std::string& name) {
  if (name == "Horizontal") return RawAxis(S().now, true);
  if (name == "Vertical") return RawAxis(S().now, false);
  // Scales pixels to axis units: 10 pixels of movement read as 1.
  if (name == "Mouse X") return S().pointerDelta.x * 0.1f;
  if (name == "Mouse Y") return S().pointerDelta.y * 0.1f;
  return 0;
}

float Input::GetAxis(const std::string& name) {
  if (name == "Horizontal") return S().horizontal.smoothed;
  if (name == "Vertical") return S().vertical.smoothed;
  // Pointer axes have no smoothing, so they and unknown names get the raw answer.
  return GetAxisRaw(name);
}

bool Input::GetButton(const std::string& name) { return Button(S().now, name); }
bool Input::GetButtonDown(const std::string& name) { return Button(S().now, name) && !Button(S().before, name); }
bool Input::GetButtonUp(const std::string& name) { return !Button(S().now, name) && Button(S().before, name); }

}  // namespace engine
