/*
 * Registers the table as a data asset type whose one field is the list of entries.
 */
#include "game/core/Environments.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"

static engine::TypeRegistration<Environments> registration("Environments", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("environments", &Environments::environments);
});
