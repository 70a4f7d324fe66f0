/*
 * Registers each member of Environment by name. Fog, camera and lighting are single fields here,
 * as their types register their own members separately.
 */
#include "game/core/Environment.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<Environment> registration("Environment", [](auto& t) {
  t.Field("environmentID", &Environment::environmentID);
  t.Field("environmentPrefab", &Environment::environmentPrefab);
  t.Field("fog", &Environment::fog);
  t.Field("camera", &Environment::camera);
  t.Field("path", &Environment::path);
  t.Field("lighting", &Environment::lighting);
  t.Field("verticalFog", &Environment::verticalFog);
});
