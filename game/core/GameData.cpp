/*
 * Registers GameData as a data asset with its scene and stage lists.
 */
#include "game/core/GameData.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<GameData> registration("GameData", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("scenes", &GameData::scenes);
  t.Field("stages", &GameData::stages);
});
