/*
 * Turns a finished wait on the pad into a stage load. A copy made for an actor is handed the pad's
 * target and layer, since both the gate and the timeout read them from the copy.
 */
#include "game/arcade/StageTravelPad.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/arcade/StageLayerController.h"
#include "game/arcade/StageManager.h"

InteractionController* StageTravelPad::GetInstance() {
  auto* instance = static_cast<StageTravelPad*>(TimerInteractionController::GetInstance());
  if (!instance) return nullptr;
  instance->targetStage = targetStage;
  instance->layer = layer;
  return instance;
}

bool StageTravelPad::TimerEnabled() { return !layer || layer->Unlocked(); }

void StageTravelPad::OnTimeout() {
  TimerInteractionController::OnTimeout();
  StageManager* stages = StageManager::Instance();
  if (!stages) {
    engine::Log::Warning("[StageTravelPad] '" + sceneObject().Path() + "': there is no StageManager in the scene");
    return;
  }
  // A timeout during a load is dropped, not queued.
  if (stages->LoadingStage()) return;
  // Stage 0 is a valid target. With -1 and a current index of 2, stage 3 is asked for.
  if (targetStage >= 0) stages->LoadStage(targetStage);
  else stages->LoadNextStage();
}

static engine::TypeRegistration<StageTravelPad> registration("StageTravelPad", [](auto& t) {
  t.template Base<TimerInteractionController>();
  t.Field("targetStage", &StageTravelPad::targetStage);
  t.Field("layer", &StageTravelPad::layer);
});
