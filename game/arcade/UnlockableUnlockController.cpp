#include "game/arcade/UnlockableUnlockController.h"

#include "engine/data/Reflect.h"

void UnlockableUnlockController::Awake() {
  StepInteractionController::Awake();
  unlockable = GetComponent<UnlockableController>();
}

// Once unlocked nothing is owed, and a pad that went on stepping would only
// call Unlock again and again.
bool UnlockableUnlockController::CanStepInteraction() {
  return unlockable && !unlockable->Unlocked() && unlockable->CanPayAnyAmount();
}

void UnlockableUnlockController::OnStepInteraction() {
  if (unlockable) unlockable->TryPayAmount(CurrentStepAmount());
}

static engine::TypeRegistration<UnlockableUnlockController> registration("UnlockableUnlockController", [](auto& t) {
  t.template Base<StepInteractionController>();
  t.Field("minSpend", &UnlockableUnlockController::minSpend);
  t.Field("maxSpend", &UnlockableUnlockController::maxSpend);
});
