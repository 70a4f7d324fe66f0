/*
 * Computes a modifier's number for a level and combines it with a value, keeping no state.
 */
#include "game/idle/ModifierFormula.h"

#include <algorithm>
#include <cmath>

namespace IdleFramework {

float ModifierFormula::AtLevel(float baseModifier, IncreaseMethod method, float modifierIncrease, float maxModifier,
                               float minModifier, int level) {
  const float i = modifierIncrease;
  float m = baseModifier;
  if (method == IncreaseMethod::Value) {
    m = baseModifier + i * static_cast<float>(level);
  } else if (method == IncreaseMethod::Percent) {
    // With base 10 at level 2, an increase of 1.5 gives 10 × 1.5² = 22.5, while -0.1 gives 10 ×
    // 0.9² = 8.1.
    float factor = i > 0 ? i : 1.0f + i;
    m = baseModifier * std::pow(factor, static_cast<float>(level));
  }
  // A zero increase meets neither bound, so the base passes unclamped.
  if (i > 0) m = std::min(m, maxModifier);
  else if (i < 0) m = std::max(m, minModifier);
  return m;
}

float ModifierFormula::Apply(ModifierType type, float modifier, float value) {
  return type == ModifierType::Add ? modifier + value : modifier * value;
}

}  // namespace IdleFramework
