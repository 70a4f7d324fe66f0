#include "game/arcade/CostProxyPayController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"

float CostProxyPayController::CurrentStepAmount() const {
  float share = maxTimeout > minTimeout ? CurrentStepPercent() : 1.0f;
  if (!std::isfinite(share)) share = 1;
  share = std::clamp(share, 0.0f, 1.0f);
  float amount = std::ceil(minSpend + (maxSpend - minSpend) * share);
  return std::isfinite(amount) && amount > 0 ? amount : 0;
}

void CostProxyPayController::Awake() {
  StepInteractionController::Awake();
  accumulator = GetComponent<CostProxyController>();
}

void CostProxyPayController::OnInteractionBegin() {
  StepInteractionController::OnInteractionBegin();
  if (accumulator) {
    accumulator->OnComplete.Add(this, &CostProxyPayController::OnAccumulatorComplete);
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
