/*
 * Registers the layer without fields, as Awake looks up its unlockable.
 */
#include "game/arcade/StageLayerController.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<StageLayerController> registration("StageLayerController", [](auto& t) {
  t.template Base<engine::Behaviour>();
});
