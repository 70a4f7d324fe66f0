/*
 * Registers the abstract price curve for reflection as a DataAsset without fields of its own.
 */
#include "game/idle/AbstractUpgradeModel.h"

#include "engine/data/Reflect.h"

namespace IdleFramework {

static engine::TypeRegistration<AbstractUpgradeModel> registration("AbstractUpgradeModel", [](auto& t) {
  t.template Base<engine::DataAsset>();
});

}  // namespace IdleFramework
