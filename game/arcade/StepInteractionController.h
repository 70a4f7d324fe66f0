#pragma once
// Fires a step again and again while the actor stays, faster and faster:
// the interval (maxTimeout - timeout) shrinks as timeout ramps up to maxTimeout.
#include "game/arcade/InteractionController.h"

class StepInteractionController : public InteractionController {
 public:
  float maxTimeout = 1;
  float minTimeout = 0.1f;
  float timeoutSmoothing = 0.8f;
  float timeout = 0;
  float timer = 0;
  float timeoutVelocity = 0;

  // Not clamped: 0 at a ramp's start from minTimeout, toward 1 as steps speed up.
  float CurrentStepPercent() const { return (timeout - minTimeout) / (maxTimeout - minTimeout); }
  void ResetTimeout() { timeout = minTimeout; }

  void OnInteractionBegin() override;
  void OnInteraction() override;
  void OnInteractionEnd() override;
  // Slots of its own, after the controller's.
  virtual bool CanStepInteraction() { return true; }
  virtual void OnStepInteraction() {}
};
