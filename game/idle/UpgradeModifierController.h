#pragma once
// A modifier that follows an upgrade's level: speed multipliers, product
// price modifiers, values that upgrades raise.
#include "engine/events/FieldListener.h"
#include "engine/scene/Ref.h"
#include "game/idle/LeveledModifierController.h"

namespace IdleFramework {

class UpgradeController;

class UpgradeModifierController : public LeveledModifierController {
 public:
  engine::Ref<UpgradeController> upgrade;
  // Use the upgrade's own level instead of its effective one when it inherits levels.
  bool useRelativeLevel = false;
  // Apply only while the upgrade is unlocked.
  bool unlocksWithUpgrade = false;

  UpgradeModifierController();

  std::string EntityType() const override { return "UpgradeModifier"; }

  void OnUpgrade() { Validate(); }

  void Awake() override;
  void OnDestroy() override;
  void Validate() override;

 private:
  void OnUpgradeInvalidate(engine::Object* sender, const engine::EventArgs& args);
  // Listens from Awake to OnDestroy, enabled or not.
  engine::FieldListener<UpgradeController> upgradeListener_;
};

}  // namespace IdleFramework
