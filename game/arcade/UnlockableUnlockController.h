#pragma once
// The pay pad of an unlockable: while the player stands on it, every step
// pays a growing whole portion into the unlockable on the same object.
#include "engine/scene/Ref.h"
#include "game/arcade/StepInteractionController.h"
#include "game/arcade/UnlockableController.h"

class UnlockableUnlockController : public StepInteractionController {
 public:
  float minSpend = 1;
  float maxSpend = 100;

  float CurrentStepAmount() const { return GrowingAmount(minSpend, maxSpend); }
  UnlockableController* Unlockable() const { return unlockable.get(); }

  void Awake() override;
  bool CanStepInteraction() override;
  void OnStepInteraction() override;

 private:
  engine::Ref<UnlockableController> unlockable;
};
