#pragma once
// A modifier with a fixed number, the same at every level, always applied.
#include "game/idle/ModifierController.h"
#include "game/idle/ModifierType.h"

namespace IdleFramework {

class StaticModifierController : public ModifierController {
 public:
  float modifier = 1;
  ModifierType type = ModifierType::Multiply;

  std::string EntityType() const override { return "StaticModifier"; }
  float CurrentModifier() const override { return modifier; }
  float Apply(float value) const override;
  float GetModifierAtLevel(int level) const override { return modifier; }
};

}  // namespace IdleFramework
