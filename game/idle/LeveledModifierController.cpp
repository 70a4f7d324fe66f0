/*
 * Caches the number for the followed level in Refresh, so that Apply only has to combine it with a
 * value.
 */
#include "game/idle/LeveledModifierController.h"

#include "game/idle/ModifierFormula.h"

namespace IdleFramework {

float LeveledModifierController::Apply(float value) const {
  if (!unlocked) return value;
  return ModifierFormula::Apply(type, CurrentModifier(), value);
}

float LeveledModifierController::GetModifierAtLevel(int atLevel) const {
  return ModifierFormula::AtLevel(baseModifier, increaseMethod, modifierIncrease, maxModifier, minModifier, atLevel);
}

void LeveledModifierController::Refresh(bool isUnlocked, int atLevel) {
  // Both derived values are set before Invalidate, so dependents that recompute read the new ones.
  unlocked = isUnlocked;
  currentModifier = GetModifierAtLevel(atLevel);
  Invalidate();
}

}  // namespace IdleFramework
