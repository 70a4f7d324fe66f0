#include "game/arcade/StepInteractionController.h"

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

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
