#pragma once
// An on-screen joystick for the arcade mode: a press anywhere outside the
// interface starts it under the finger, the drag from there is the steering
// input (reported every frame through onInput), and a ring with a thumb is
// drawn where the finger went down.
#include "engine/events/HookableEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneSingleton.h"

class TouchJoystick : public SceneSingleton<TouchJoystick> {
 public:
  enum class Mode { Static = 0, Dynamic = 1 };
  enum class JoystickVisibility { Never = 0, Always = 1, TouchOnly = 2 };

  Mode mode = Mode::Static;
  float radius = 500;
  // Kept for designers; the input is not smoothed.
  float smoothing = 0.9f;
  engine::AnimationCurve curve;
  JoystickVisibility joystickVisibility = JoystickVisibility::TouchOnly;
  engine::Ref<engine::RectTransform> joystick;
  engine::Ref<engine::RectTransform> ring;
  engine::Ref<engine::RectTransform> thumbstick;
  engine::HookableEvent<engine::Vector2> onInput;

  bool down = false;
  engine::Vector2 downPos;
  engine::Vector2 delta;
  engine::Vector2 joyPos;
  engine::Vector2 joyPosVelocity;
  float joyPosSmoothing = 0.1f;
  engine::Vector2 rawInput;
  engine::Vector2 input;
  engine::Vector2 inputVelocity;
  engine::LayerMask guiLayers;
  engine::Ref<engine::Canvas> canvas;

  engine::Vector2 RawInput() const { return rawInput; }
  engine::Vector2 Input() const { return input; }
  float Horizontal() const { return input.x; }
  float Vertical() const { return input.y; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateGraphics();
};
