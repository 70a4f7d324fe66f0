/*
 * Turns pointer presses and drags into a steering vector. Each Update handles a press, a release
 * or a held drag, limits the raw vector by the curve, reports the result and then places the
 * graphics. The three steps share `down`, which marks a drag in progress, and `downPos`, the
 * centre from which the drag is measured; without a drag the raw vector stays zero.
 */
#include "game/core/TouchJoystick.h"

#include <limits>

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/GuiRaycast.h"

void TouchJoystick::Awake() {
  // The canvas is looked up from the joystick graphic; when none is found, Update takes a scale of
  // 1.
  if (joystick) canvas = joystick->sceneObject().GetComponentInParent<engine::Canvas>(true);
  guiLayers = engine::LayerMask(engine::LayerMask::GetMask({"UI"}));
}

void TouchJoystick::OnEnable() {
  down = false;
  delta = rawInput = input = inputVelocity = engine::Vector2();
}

void TouchJoystick::OnDisable() {
  // A drag cut short by disabling must not leave the motor steering.
  down = false;
  delta = rawInput = input = inputVelocity = engine::Vector2();
  // With the drag ended, TouchOnly counts as hidden here, so only Always keeps the graphic active.
  bool show = joystickVisibility == JoystickVisibility::Always;
  if (joystick && joystick->sceneObject().activeSelf() != show) joystick->sceneObject().SetActive(show);
}

void TouchJoystick::Update() {
  engine::Vector3 m = engine::Input::mousePosition();
  engine::Vector2 p(m.x, m.y);

  if (!down && engine::Input::GetMouseButtonDown(0)) {
    // A press that begins over the interface leaves `down` false, so its whole drag is ignored,
    // even after it has left the interface.
    if (!GuiRaycast::PointOverGui(p, guiLayers)) {
      down = true;
      downPos = p;
      delta = engine::Vector2();
      // Set directly, so the graphic starts under the finger instead of gliding over from where
      // the last drag ended.
      joyPos = p;
      rawInput = engine::Vector2();
    }
  } else if (down && engine::Input::GetMouseButtonUp(0)) {
    down = false;
    delta = engine::Vector2();
    rawInput = engine::Vector2();
  } else if (down && engine::Input::GetMouseButton(0)) {
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Dividing by the canvas scale turns pixels into interface units. At a scale of 2, a drag of
    // 300 pixels gives a delta of 150, and with a radius of 500 a raw input of 0.3.
    delta = (p - downPos) / scale;
    rawInput = delta / radius;
    // The centre follows the finger by the excess, in the numbers of delta
    // (interface units added to pixels: the same only at a scale of 1).
    if (mode == Mode::Dynamic && rawInput.magnitude() >= 1)
      downPos += delta - engine::Vector2::ClampMagnitude(delta, radius);
  }

  // The curve gives the greatest length allowed for the raw length, and clamping can shorten but
  // not lengthen. A raw length of 0.8 becomes 0.5 where the curve gives 0.5, and stays 0.8 where
  // it gives 0.9.
  float allowed = curve.Evaluate(rawInput.magnitude());
  input = engine::Vector2::ClampMagnitude(rawInput, allowed);
  // Invoked with or without a drag, so listeners receive a zero vector after the release.
  onInput.Invoke(input);
  UpdateGraphics();
}

void TouchJoystick::UpdateGraphics() {
  bool show = joystickVisibility == JoystickVisibility::Always ||
              (joystickVisibility == JoystickVisibility::TouchOnly && down);
  if (show) {
    // Only the drawn centre is eased towards downPos; the steering is measured from downPos itself
    // and does not lag.
    joyPos = engine::Vector2::SmoothDamp(joyPos, downPos, joyPosVelocity, joyPosSmoothing,
                                         std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    if (joystick) {
      auto* parent = dynamic_cast<engine::RectTransform*>(joystick->parent());
      engine::Vector2 local;
      if (parent && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, joyPos, nullptr, local))
        joystick->SetLocalPoint(local);
    }
    if (ring) {
      // The radius is half the ring's size: 500 gives a ring 1000 wide and high.
      ring->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 2 * radius);
      ring->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 2 * radius);
    }
    // In Static mode the finger can go beyond the radius, so the thumb is held at the ring's edge.
    if (thumbstick) thumbstick->SetAnchoredPosition(engine::Vector2::ClampMagnitude(delta, radius));
  }
  // Compared first so that SetActive is called on a change, not every frame.
  if (joystick && joystick->sceneObject().activeSelf() != show) joystick->sceneObject().SetActive(show);
}

static engine::EnumRegistration<TouchJoystick::Mode> modeEnum("TouchJoystick.Mode",
                                                              {{"Static", TouchJoystick::Mode::Static},
                                                               {"Dynamic", TouchJoystick::Mode::Dynamic}});
static engine::EnumRegistration<TouchJoystick::JoystickVisibility> visibilityEnum(
    "TouchJoystick.JoystickVisibility", {{"Never", TouchJoystick::JoystickVisibility::Never},
                                         {"Always", TouchJoystick::JoystickVisibility::Always},
                                         {"TouchOnly", TouchJoystick::JoystickVisibility::TouchOnly}});

static engine::TypeRegistration<TouchJoystick> registration("TouchJoystick", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("mode", &TouchJoystick::mode);
  t.Field("radius", &TouchJoystick::radius);
  t.Field("smoothing", &TouchJoystick::smoothing);
  t.Field("curve", &TouchJoystick::curve);
  t.Field("joystickVisibility", &TouchJoystick::joystickVisibility);
  t.Field("joystick", &TouchJoystick::joystick);
  t.Field("ring", &TouchJoystick::ring);
  t.Field("thumbstick", &TouchJoystick::thumbstick);
  t.Field("onInput", &TouchJoystick::onInput);
  t.Field("joyPosSmoothing", &TouchJoystick::joyPosSmoothing);
});
