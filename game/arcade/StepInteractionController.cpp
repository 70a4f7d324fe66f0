/*
 * Runs a repeating step whose interval shrinks while the interaction lasts. Each call eases
 * timeout toward maxTimeout and compares the timer with what is left between them, so one value
 * sets both the pace and the share used by GrowingAmount. Ending the interaction puts the ramp
 * back to minTimeout.
 */
#include "game/arcade/StepInteractionController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

float StepInteractionController::GrowingAmount(float from, float to) const {
  float share = maxTimeout > minTimeout ? CurrentStepPercent() : 1.0f;
  if (!std::isfinite(share)) share = 1;
  share = std::clamp(share, 0.0f, 1.0f);
  // With timeouts 0.1 to 1 and timeout at 0.55 the share is 0.5, so 1 to 10 gives 5.5, raised to
  // 6.
  float amount = std::ceil(from + (to - from) * share);
  return std::isfinite(amount) && amount > 0 ? amount : 0;
}

void StepInteractionController::OnInteractionBegin() {
  interactionState = InteractionState::TransitionIn;
  timer = 0;
}

void StepInteractionController::OnInteraction() {
  if (!CanStepInteraction()) return;
  float dt = engine::Time::deltaTime();
  if (maxTimeout - timeout > 0.01f) {
    timeout = engine::Mathf::SmoothDamp(timeout, maxTimeout, timeoutVelocity, timeoutSmoothing,
                                        engine::Mathf::Infinity, dt);
  } else {
    timeout = maxTimeout;
  }
  // At timeout 0.1 of 1 the wait is 0.9 seconds; once timeout equals maxTimeout it is 0 and a step
  // fires on each call.
  if (timer >= maxTimeout - timeout) {
    timer = 0;
    OnStepInteraction();
  } else {
    timer += dt;
  }
}

void StepInteractionController::OnInteractionEnd() {
  InteractionController::OnInteractionEnd();
  timeout = minTimeout;
}

static engine::TypeRegistration<StepInteractionController> registration("StepInteractionController", [](auto& t) {
  t.template Base<InteractionController>();
  t.Field("maxTimeout", &StepInteractionController::maxTimeout);
  t.Field("minTimeout", &StepInteractionController::minTimeout);
  t.Field("timeoutSmoothing", &StepInteractionController::timeoutSmoothing);
});
