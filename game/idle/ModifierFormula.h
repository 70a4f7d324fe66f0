#pragma once
// The level formula and the application rule that upgrade and level
// modifiers share, in 32-bit floats.
#include "game/idle/IncreaseMethod.h"
#include "game/idle/ModifierType.h"

namespace IdleFramework {

struct ModifierFormula {
  // Value: base + increase × level. Percent: base × f^level, f being the
  // increase itself when positive and 1 + increase otherwise. A positive
  // increase is capped by maxModifier, a negative one floored by minModifier.
  static float AtLevel(float baseModifier, IncreaseMethod method, float modifierIncrease, float maxModifier,
                       float minModifier, int level);
  // modifier + value (Add) or modifier × value (Multiply).
  static float Apply(ModifierType type, float modifier, float value);
};

}  // namespace IdleFramework
