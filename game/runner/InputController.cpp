/*
 * Samples the pointer and turns its travel since the last sample into a steering position.
 * SwipeInput picks the action from the button state, and VariationChangeByTouch adds the movement
 * to variation and returns it limited to bounds. swipeValue keeps the last result, which is
 * returned whenever there is no new movement.
 */
#include "game/runner/InputController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

float InputController::SwipeInput() {
  using engine::Input;
  if (!allowInput) return swipeValue;
  // The press itself only sets the reference point, so touching down anywhere does not move the
  // runner.
  if (Input::GetMouseButtonDown(0)) {
    beginTouchMousePos = Input::mousePosition();
  } else if (Input::GetMouseButton(0)) {
    // A paused game does not steer; the finger's travel meanwhile is dropped
    // so that the runner does not jump when the game goes on.
    if (engine::Time::timeScale() == 0) beginTouchMousePos = Input::mousePosition();
    else swipeValue = VariationChangeByTouch();
  } else if (Input::GetMouseButtonUp(0)) {
    beginTouchMousePos = engine::Vector3::zero();
  }
  return swipeValue;
}

// At sensibility 1 and bounds of -2 to 2, a 450 pixel drag from 0 makes variation 3 but returns 2;
// the first 150 pixels back only bring variation down to 2. Bounds given the wrong way round
// always return bounds.y.
float InputController::VariationChangeByTouch() {
  currentMousePos = engine::Input::mousePosition();
  const engine::Vector3 previous = beginTouchMousePos;
  // Despite its name, this holds the previous sample, not where the touch began. Moving it on each
  // time keeps the same travel from being counted twice.
  beginTouchMousePos = currentMousePos;
  if (swipeInputDirection == Direction::Vertical)
    variation += inputSensibility * (currentMousePos.y - previous.y) / 150.0f;
  else
    variation += (currentMousePos.x - previous.x) / 150.0f * inputSensibility;
  // Not std::clamp: designer bounds given the wrong way round must not be undefined.
  return std::min(std::max(variation, bounds.x), bounds.y);
}

static engine::EnumRegistration<InputController::Direction> directionNames(
    "InputController.Direction",
    {{"Vertical", InputController::Direction::Vertical}, {"Horizontal", InputController::Direction::Horizontal}});

static engine::TypeRegistration<InputController> registration("InputController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("allowInput", &InputController::allowInput);
  t.Field("swipeInputDirection", &InputController::swipeInputDirection);
  t.Field("inputSensibility", &InputController::inputSensibility);
  t.Field("bounds", &InputController::bounds);
  t.Field("beginTouchMousePos", &InputController::beginTouchMousePos);
  t.Field("currentMousePos", &InputController::currentMousePos);
  t.Field("swipeValue", &InputController::swipeValue);
  t.Field("variation", &InputController::variation);
  t.Method("SetAllowInput", &InputController::SetAllowInput);
});
