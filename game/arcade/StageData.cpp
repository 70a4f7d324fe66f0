/*
 * Registers the stage asset for reflection, with its template as the only field.
 */
#include "game/arcade/StageData.h"

#include "engine/data/Reflect.h"
#include "game/arcade/StageController.h"

static engine::TypeRegistration<StageData> registration("StageData", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("stageTemplate", &StageData::stageTemplate);
});
