/*
 * Registers the scene record's two fields under their own names.
 */
#include "game/core/SceneInfo.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<SceneInfo> registration("SceneInfo", [](auto& t) {
  t.Field("enabled", &SceneInfo::enabled);
  t.Field("sceneName", &SceneInfo::sceneName);
});
