/*
 * Registers the three Fog fields by name for reflection.
 */
#include "game/core/Fog.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<Fog> registration("Fog", [](auto& t) {
  t.Field("fog", &Fog::fog);
  t.Field("fogDistance", &Fog::fogDistance);
  t.Field("fogColor", &Fog::fogColor);
});
