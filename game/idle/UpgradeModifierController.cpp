/*
 * Keeps a modifier in step with its upgrade. A listener on the upgrade's OnInvalidate leads to
 * Validate, which works out an unlock state and a level from the upgrade and hands both to Refresh
 * of the base class. Awake and OnDestroy bracket the listening.
 */
#include "game/idle/UpgradeModifierController.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/UpgradeController.h"

namespace IdleFramework {

// The listener gets the address of the upgrade field, not an upgrade, because the field is still
// empty while the constructor runs.
UpgradeModifierController::UpgradeModifierController()
    : upgradeListener_(this, &UpgradeModifierController::upgrade, &UpgradeController::OnInvalidate,
                       &UpgradeModifierController::OnUpgradeInvalidate) {}

void UpgradeModifierController::Awake() {
  upgradeListener_.Enable();
  if (!upgrade && unlocksWithUpgrade) {
    engine::Log::Error("[UpgradeModifierController] '" + sceneObject().Path() +
                       "' unlocks with its upgrade but has none; it stays locked");
  }
}

void UpgradeModifierController::OnDestroy() { upgradeListener_.Disable(); }

void UpgradeModifierController::OnUpgradeInvalidate(engine::Object*, const engine::EventArgs&) { Validate(); }

void UpgradeModifierController::Validate() {
  UpgradeController* u = upgrade.get();
  // Without its upgrade a modifier that must follow the upgrade's unlock
  // state cannot be unlocked (reported on creation).
  bool isUnlocked = unlocksWithUpgrade ? (u && u->Unlocked()) : true;
  // Without an upgrade the level stays 1, so a modifier that does not depend on the unlock state
  // is still refreshed, as unlocked at level 1.
  int level = 1;
  // With a current level of 7 and a relative level of 2, useRelativeLevel gives 2 if the upgrade
  // inherits its level; an upgrade without a base upgrade gives 7 either way.
  if (u) level = (useRelativeLevel && u->InheritLevel()) ? u->CurrentRelativeLevel() : u->CurrentLevel();
  Refresh(isUnlocked, level);
}

static engine::TypeRegistration<UpgradeModifierController> registration("UpgradeModifierController", [](auto& t) {
  t.template Base<ModifierController>();
  t.Required("upgrade", &UpgradeModifierController::upgrade);
  // "type" names the component in content files, so the field goes by this name there.
  t.Field("modifierType", &UpgradeModifierController::type);
  t.Field("useRelativeLevel", &UpgradeModifierController::useRelativeLevel);
  t.Field("baseModifier", &UpgradeModifierController::baseModifier);
  t.Field("increaseMethod", &UpgradeModifierController::increaseMethod);
  t.Field("modifierIncrease", &UpgradeModifierController::modifierIncrease);
  t.Field("maxModifier", &UpgradeModifierController::maxModifier);
  t.Field("minModifier", &UpgradeModifierController::minModifier);
  t.Field("unlocksWithUpgrade", &UpgradeModifierController::unlocksWithUpgrade);
  t.Method("OnUpgrade", &UpgradeModifierController::OnUpgrade);
});

}  // namespace IdleFramework
