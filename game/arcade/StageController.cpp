/*
 * Registers the stage root for reflection, with its stage data reference as a field.
 */
#include "game/arcade/StageController.h"

#include "engine/data/Reflect.h"
#include "game/arcade/StageData.h"

static engine::TypeRegistration<StageController> registration("StageController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("stageData", &StageController::stageData);
});
