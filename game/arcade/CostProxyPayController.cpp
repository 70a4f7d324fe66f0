/*
 * Ties a stepped interaction to the cost point on the same object. A step is allowed only while
 * the point reports that some payment is possible, and each step offers an amount that grows
 * between the two spend limits. The completion listener is attached from interaction begin to
 * interaction end, and each completion resets the timeout.
 */
#include "game/arcade/CostProxyPayController.h"

#include "engine/data/Reflect.h"

float CostProxyPayController::CurrentStepAmount() const { return GrowingAmount(minSpend, maxSpend); }

void CostProxyPayController::Awake() {
  StepInteractionController::Awake();
  accumulator = GetComponent<CostProxyController>();
}

void CostProxyPayController::OnInteractionBegin() {
  StepInteractionController::OnInteractionBegin();
  if (accumulator) {
    accumulator->OnComplete.Add(this, &CostProxyPayController::OnAccumulatorComplete);
    // Remembers the point actually subscribed to, so the end handler removes the listener from
    // that same object even if accumulator has changed since.
    subscribed = accumulator;
  }
}

void CostProxyPayController::OnInteractionEnd() {
  StepInteractionController::OnInteractionEnd();
  if (subscribed) subscribed->OnComplete.Remove(this, &CostProxyPayController::OnAccumulatorComplete);
  subscribed = nullptr;
}

void CostProxyPayController::OnAccumulatorComplete(engine::Object*, const engine::EventArgs&) { ResetTimeout(); }

bool CostProxyPayController::CanStepInteraction() {
  return StepInteractionController::CanStepInteraction() && accumulator && accumulator->CanPayAnyAmount();
}

void CostProxyPayController::OnStepInteraction() {
  if (accumulator) accumulator->TryPayAmount(CurrentStepAmount());
}

static engine::TypeRegistration<CostProxyPayController> registration("CostProxyPayController", [](auto& t) {
  t.template Base<StepInteractionController>();
  t.Field("minSpend", &CostProxyPayController::minSpend);
  t.Field("maxSpend", &CostProxyPayController::maxSpend);
});
