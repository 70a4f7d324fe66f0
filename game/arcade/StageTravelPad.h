#pragma once
// A place that takes the player to another stage: standing on it for the
// timer's length loads the next stage (or the stage `targetStage`, when it
// is 0 or more) through the scene's stage manager. Stages are templates and
// cannot point at the manager, so the pad finds it.
//
// A pad that belongs to a layer of the stage (the gate it stands behind)
// counts nothing until that layer is unlocked: the way on opens with the
// layer, wherever the pad is placed.
#include "engine/scene/Ref.h"
#include "game/arcade/TimerInteractionController.h"

class StageLayerController;

class StageTravelPad : public TimerInteractionController {
 public:
  // -1: the stage after the current one.
  int targetStage = -1;
  // None: the pad is always open.
  engine::Ref<StageLayerController> layer;

  StageTravelPad() { repeats = false; }

  // A per-actor copy keeps the pad's target and layer.
  InteractionController* GetInstance() override;
  bool TimerEnabled() override;
  void OnTimeout() override;
};
