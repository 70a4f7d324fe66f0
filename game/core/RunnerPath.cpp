/*
 * Registers the two road fields by name so that they can be set from data.
 */
#include "game/core/RunnerPath.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"

static engine::TypeRegistration<RunnerPath> registration("RunnerPath", [](auto& t) {
  t.Field("pathPrefab", &RunnerPath::pathPrefab);
  t.Field("pathMaterial", &RunnerPath::pathMaterial);
});
