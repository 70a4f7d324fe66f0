#pragma once
// A modifier that follows a level controller's level: the experience a level
// needs, station values.
#include <limits>

#include "engine/scene/Ref.h"
#include "game/idle/IncreaseMethod.h"
#include "game/idle/ModifierController.h"
#include "game/idle/ModifierType.h"

namespace IdleFramework {

class LevelController;

class LevelModifierController : public ModifierController {
 public:
  engine::Ref<LevelController> level;
  ModifierType type = ModifierType::Multiply;
  float baseModifier = 1;
  IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
  float modifierIncrease = 0.1f;
  float maxModifier = std::numeric_limits<float>::infinity();
  float minModifier = -std::numeric_limits<float>::infinity();

  // Derived on each validation.
  bool unlocked = false;
  float currentModifier = 0;

  std::string EntityType() const override { return "LevelModifier"; }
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

  void Awake() override;
  void OnDestroy() override;
  void Validate() override;

 private:
  void OnLevelInvalidate(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<LevelController> listened_;
};

}  // namespace IdleFramework
