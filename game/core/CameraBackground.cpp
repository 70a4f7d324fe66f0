/*
 * Registers both CameraBackground fields by name, so that reflection can reach them.
 */
#include "game/core/CameraBackground.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<CameraBackground> registration("CameraBackground", [](auto& t) {
  t.Field("sameColorAsFog", &CameraBackground::sameColorAsFog);
  t.Field("cameraColor", &CameraBackground::cameraColor);
});
