/*
 * Moves the scene's walker to the stage's start place once the base class has done its own loading
 * step; a stage without a start place, or a scene without a walker, leaves positions as they are.
 */
#include "game/arcade/ArcadeStageController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/characters/ArcadeIdleCharacterMotor.h"

void ArcadeStageController::OnStageLoaded() {
  StageController::OnStageLoaded();
  if (!playerStart) return;
  auto* walker = engine::World::Current().FindObjectOfType<ArcadeIdleCharacterMotor>();
  if (!walker) return;
  // The walker's root never turns (its model does), so only its place changes.
  walker->transform().SetPosition(playerStart->position());
}

static engine::TypeRegistration<ArcadeStageController> registration("ArcadeStageController", [](auto& t) {
  t.template Base<StageController>();
  t.Field("playerStart", &ArcadeStageController::playerStart);
});
