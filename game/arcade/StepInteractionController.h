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
  // The portion a pay pad takes at this step: from `from` at the slowest
  // pace toward `to` at full speed, raised to a whole number. The ramp's
  // share is kept within 0..1 (the very first ramp starts below minTimeout),
  // and a pad whose two timeouts are equal has no ramp and pays `to`.
  float GrowingAmount(float from, float to) const;

  void OnInteractionBegin() override;
  void OnInteraction() override;
  void OnInteractionEnd() override;
  // Slots of its own, after the controller's.
  virtual bool CanStepInteraction() { return true; }
  virtual void OnStepInteraction() {}
};
