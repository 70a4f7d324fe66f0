#pragma once
// The root of a spawned stage. The stage manager tells it of the three
// moments of its life; stages with their own behaviour override them.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/StageData.h"

class StageController : public engine::Behaviour {
 public:
  // Set by the stage manager when it spawns the stage.
  engine::Ref<::StageData> stageData;

  ::StageData* StageData() const { return stageData.get(); }
  void SetStageData(::StageData* data) { stageData = data; }

  virtual void OnStageUnloaded() {}
  virtual void OnStageLoaded() {}
  virtual void OnStageStarted() {}
};
