#pragma once
// A modifier that follows an upgrade's level: speed multipliers, product
// price modifiers, values that upgrades raise.
#include <limits>

#include "engine/scene/Ref.h"
#include "game/idle/IncreaseMethod.h"
#include "game/idle/ModifierController.h"
#include "game/idle/ModifierType.h"

namespace IdleFramework {

class UpgradeController;

class UpgradeModifierController : public ModifierController {
 public:
  engine::Ref<UpgradeController> upgrade;
  ModifierType type = ModifierType::Multiply;
  // Use the upgrade's own level instead of its effective one when it inherits levels.
  bool useRelativeLevel = false;
  float baseModifier = 1;
  IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
  float modifierIncrease = 0.1f;
  float maxModifier = std::numeric_limits<float>::infinity();
  float minModifier = -std::numeric_limits<float>::infinity();
  // Apply only while the upgrade is unlocked.
  bool unlocksWithUpgrade = false;

  // Derived on each validation.
  bool unlocked = false;
  float currentModifier = 0;

  std::string EntityType() const override { return "UpgradeModifier"; }
  float CurrentModifier() const override { return currentModifier; }
  float Apply(float value) const override;
  float GetModifierAtLevel(int level) const override;

  ModifierType Type() const { return type; }
  IdleFramework::IncreaseMethod IncreaseMethod() const { return increaseMethod; }
  bool Unlocked() const { return unlocked; }
  float BaseModifier() const { return baseModifier; }
  float ModifierIncrease() const { return modifierIncrease; }
  float MaxModifier() const { return maxModifier; }
  void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
  void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
  void SetMaxModifier(float value) { SetProperty(maxModifier, value); }

  void OnUpgrade() { Validate(); }

  void Awake() override;
  void OnDestroy() override;
  void Validate() override;

 private:
  void OnUpgradeInvalidate(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<UpgradeController> listened_;
};

}  // namespace IdleFramework
