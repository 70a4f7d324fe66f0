/*
 * Registers the ambient mode, colour and intensity of EnvLighting by name, so that reflection can
 * reach them.
 */
#include "game/core/EnvLighting.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<EnvLighting> registration("EnvLighting", [](auto& t) {
  t.Field("ambientMode", &EnvLighting::ambientMode);
  t.Field("ambientColor", &EnvLighting::ambientColor);
  t.Field("intensityMultiplier", &EnvLighting::intensityMultiplier);
});
