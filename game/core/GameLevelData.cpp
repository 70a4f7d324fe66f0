/*
 * Spawns a level's template on request and registers the asset type. LoadData does nothing when no
 * template is set, and each further call spawns another copy.
 */
#include "game/core/GameLevelData.h"

#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/scene/SceneObject.h"

void GameLevelData::LoadData() {
  if (!levelObjects) return;
  engine::Spawn(*levelObjects, engine::Vector3::zero(), engine::Quaternion::identity());
}

static engine::TypeRegistration<GameLevelData> registration("GameLevelData", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("levelObjects", &GameLevelData::levelObjects);
});
