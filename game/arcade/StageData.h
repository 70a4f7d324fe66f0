#pragma once
// One stage of the arcade world: the template of its whole play area, whose
// root carries the stage's StageController.
#include "engine/data/DataAsset.h"
#include "engine/data/TemplateRef.h"

class StageController;

class StageData : public engine::DataAsset {
 public:
  engine::TemplateRef<StageController> stageTemplate;
};
