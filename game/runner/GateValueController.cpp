/*
 * Forwards each hit on this part to its gate as an increase of valueToIncrease, with a punch
 * animation if the gate has one. The gate is taken from the parents unless one was already set.
 */
#include "game/runner/GateValueController.h"

#include "engine/data/Reflect.h"
#include "game/runner/GateController.h"
#include "game/runner/ScalePunch.h"

void GateValueController::Start() {
  InteractionController::Start();
  if (!gate) gate = GetComponentInParent<GateController>();
}

// The instance gets this object's increment and gate copied over. The cast requires the base class
// to return an object of this same type.
InteractionController* GateValueController::GetInstance() {
  auto* instance = static_cast<GateValueController*>(InteractionController::GetInstance());
  if (instance) {
    instance->valueToIncrease = valueToIncrease;
    instance->gate = gate;
  }
  return instance;
}

void GateValueController::OnInteractionBegin() {
  InteractionController::OnInteractionBegin();
  if (!gate) return;
  gate->IncreaseValue(valueToIncrease);
  if (auto* punch = gate->GetComponent<ScalePunch>()) punch->Punch();
}

static engine::TypeRegistration<GateValueController> registration("GateValueController", [](auto& t) {
  t.template Base<InteractionController>();
  t.Field("valueToIncrease", &GateValueController::valueToIncrease);
  t.Field("gate", &GateValueController::gate);
});
