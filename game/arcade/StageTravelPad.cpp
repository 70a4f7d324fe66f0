#include "game/arcade/StageTravelPad.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/arcade/StageManager.h"

void StageTravelPad::OnTimeout() {
  TimerInteractionController::OnTimeout();
  StageManager* stages = StageManager::Instance();
  if (!stages) {
    engine::Log::Warning("[StageTravelPad] '" + sceneObject().Path() + "': there is no StageManager in the scene");
    return;
  }
  if (stages->LoadingStage()) return;
  if (targetStage >= 0) stages->LoadStage(targetStage);
  else stages->LoadNextStage();
}

static engine::TypeRegistration<StageTravelPad> registration("StageTravelPad", [](auto& t) {
  t.template Base<TimerInteractionController>();
  t.Field("targetStage", &StageTravelPad::targetStage);
});
