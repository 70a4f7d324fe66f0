/*
 * Looks up the player's transform, giving null while there is no game manager or player.
 */
#include "game/arcade/GeneratorController.h"

#include "game/core/GameManager.h"
#include "game/runner/RunnerPlayerController.h"

engine::Transform* GeneratorPlayerTransform() {
  GameManager* game = GameManager::Instance();
  return game && game->Player ? &game->Player->transform() : nullptr;
}
