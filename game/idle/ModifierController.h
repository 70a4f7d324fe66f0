#pragma once
// An idle entity that turns a level into a number and applies that number
// to a value, by multiplying or by adding.
#include "game/idle/IdleEntityController.h"

namespace IdleFramework {

class ModifierController : public IdleEntityController {
 public:
  std::string EntityType() const override { return "Modifier"; }
  virtual float CurrentModifier() const { return 0; }
  virtual float Apply(float value) const = 0;
  virtual float GetModifierAtLevel(int level) const = 0;
};

}  // namespace IdleFramework
