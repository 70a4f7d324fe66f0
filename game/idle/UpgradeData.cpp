/*
 * Mirrors an upgrade's derived level and price values into its data asset and registers the
 * asset's type and fields. Values go one way, from the controller to the asset.
 */
#include "game/idle/UpgradeData.h"

#include "engine/data/Reflect.h"
#include "game/idle/UpgradeController.h"

namespace IdleFramework {

void UpgradeData::Validate(UpgradeController& controller) {
  TrySetProperty(currentLevel, controller.CurrentLevel());
  TrySetProperty(currentRelativeLevel, controller.CurrentRelativeLevel());
  TrySetProperty(currentBasePrice, controller.CurrentBasePrice());
  TrySetProperty(currentPrice, controller.CurrentPrice());
  // Runs after the four copies, so it sees the new values. The using declaration in the class
  // keeps this inherited overload from being hidden by the override.
  Validate();
}

// Statics in one source file are initialized top to bottom, so this base is registered before the
// UpgradeData entry that names it.
static engine::TypeRegistration<BaseData<UpgradeController>> baseRegistration("BaseData<UpgradeController>", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("id", &BaseData<UpgradeController>::id);
  t.Field("title", &BaseData<UpgradeController>::title);
  t.Field("icon", &BaseData<UpgradeController>::icon);
});

static engine::TypeRegistration<UpgradeData> registration("UpgradeData", [](auto& t) {
  t.template Base<BaseData<UpgradeController>>();
  t.Field("currentLevel", &UpgradeData::currentLevel);
  t.Field("currentRelativeLevel", &UpgradeData::currentRelativeLevel);
  t.Field("currentBasePrice", &UpgradeData::currentBasePrice);
  t.Field("currentPrice", &UpgradeData::currentPrice);
});

}  // namespace IdleFramework
