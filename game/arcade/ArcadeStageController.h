#pragma once
// A stage of the shipped arcade mode: when it is loaded (behind the
// overlay) the scene's walker is put on the stage's start place, so every
// stage begins where its designer wants the player.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/arcade/StageController.h"

class ArcadeStageController : public StageController {
 public:
  engine::Ref<engine::Transform> playerStart;

  void OnStageLoaded() override;
};
