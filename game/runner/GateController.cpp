/*
 * Charges for a gate and applies its effect when something enters it. OnInteractionBegin tests
 * gateEnabled, then TryPayGate, then calls ApplyEffect, and derived gates can override the last
 * two.
 */
#include "game/runner/GateController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "game/idle/CurrencyController.h"
#include "game/runner/SegmentController.h"

void GateController::Start() {
  InteractionController::Start();
  // Replaces whatever was loaded into the field with the segment found among the parents.
  segmentController = GetComponentInParent<SegmentController>();
}

void GateController::OnInteractionBegin() {
  InteractionController::OnInteractionBegin();
  // The enabled test comes first, so a spent gate takes no money.
  if (gateEnabled && TryPayGate()) ApplyEffect();
  // Ended at once, so the gate can be entered again; a passed gate stays disabled.
  EndInteraction();
}

bool GateController::TryPayGate() {
  if (!amount.CurrencyData()) return true;
  // A price in a currency this scene does not keep cannot be paid.
  IdleFramework::CurrencyController* currency = amount.Currency();
  if (!currency) return false;
  // Holding 50 at a price of 30 leaves 20, and a price of exactly 50 leaves 0 and still passes. At
  // a price of 60 the rest is -10, so the gate refuses and the balance is untouched.
  const float rest = currency->Amount() - amount.value;
  if (rest < 0) return false;
  currency->SetAmount(rest);
  return true;
}

void GateController::ApplyEffect() {
  if (segmentController) segmentController->DisableGates();
  else DisableGate();
}

void GateController::IncreaseValue(float v) { value += v; }

void GateController::SetTrigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

static engine::TypeRegistration<GateController> registration("GateController", [](auto& t) {
  t.template Base<InteractionController>();
  t.Field("value", &GateController::value);
  t.Field("amount", &GateController::amount);
  t.Field("segmentController", &GateController::segmentController);
  t.Field("animator", &GateController::animator);
  t.Field("gateEnabled", &GateController::gateEnabled);
  t.Method("IncreaseValue", &GateController::IncreaseValue);
  t.Method("DisableGate", &GateController::DisableGate);
});
