/*
 * Registers the fog settings record for reflection, giving each of its five fields a name and
 * declaring no base type.
 */
#include "game/core/VerticalFog.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<VerticalFog> registration("VerticalFog", [](auto& t) {
  t.Field("verticalFog", &VerticalFog::verticalFog);
  t.Field("vFogPrefab", &VerticalFog::vFogPrefab);
  t.Field("vFogItensity", &VerticalFog::vFogItensity);
  t.Field("vFogHeight", &VerticalFog::vFogHeight);
  t.Field("fogColor", &VerticalFog::fogColor);
});
