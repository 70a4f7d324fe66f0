#pragma once
// A place that takes the player to another stage: standing on it for the
// timer's length loads the next stage (or the stage `targetStage`, when it
// is 0 or more) through the scene's stage manager. Stages are templates and
// cannot point at the manager, so the pad finds it.
#include "game/arcade/TimerInteractionController.h"

class StageTravelPad : public TimerInteractionController {
 public:
  // -1: the stage after the current one.
  int targetStage = -1;

  StageTravelPad() { repeats = false; }

  void OnTimeout() override;
};
