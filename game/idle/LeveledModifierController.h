#pragma once
// A modifier whose value grows with the level of the entity it follows, from
// a base value by a step, between a floor and a ceiling.
#include <limits>

#include "game/idle/IncreaseMethod.h"
#include "game/idle/ModifierController.h"
#include "game/idle/ModifierType.h"

namespace IdleFramework {

class LeveledModifierController : public ModifierController {
 public:
  ModifierType type = ModifierType::Multiply;
  float baseModifier = 1;
  IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
  float modifierIncrease = 0.1f;
  float maxModifier = std::numeric_limits<float>::infinity();
  float minModifier = -std::numeric_limits<float>::infinity();

  // Derived on each validation.
  bool unlocked = false;
  float currentModifier = 0;

  float CurrentModifier() const override { return currentModifier; }
  float Apply(float value) const override;
  float GetModifierAtLevel(int atLevel) const override;

  ModifierType Type() const { return type; }
  IdleFramework::IncreaseMethod IncreaseMethod() const { return increaseMethod; }
  bool Unlocked() const { return unlocked; }
  float BaseModifier() const { return baseModifier; }
  float ModifierIncrease() const { return modifierIncrease; }
  float MaxModifier() const { return maxModifier; }
  void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
  void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
  void SetMaxModifier(float value) { SetProperty(maxModifier, value); }

 protected:
  // Sets the derived values for the followed entity's level and tells the
  // dependants.
  void Refresh(bool isUnlocked, int atLevel);
};

}  // namespace IdleFramework
