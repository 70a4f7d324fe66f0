/*
 * Finds the enemy and the runner for the derived states and keeps the inherited character field on
 * the same enemy.
 */
#include "game/runner/EnemyBaseState.h"

#include "engine/data/Reflect.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerEnemyController.h"
#include "game/runner/RunnerPlayerController.h"

void EnemyBaseState::Awake() {
  enemy = GetComponent<RunnerEnemyController>();
  character = enemy.get();
  GameManager* game = GameManager::Instance();
  runnerPlayer = game ? game->Player.get() : nullptr;
  player = runnerPlayer;
}

RunnerPlayerController* EnemyBaseState::Runner() {
  // Searches only while no runner is held, and sets both runner fields together so they agree. The
  // result can still be null, so callers must check it.
  if (!runnerPlayer) {
    GameManager* game = GameManager::Instance();
    runnerPlayer = game ? game->Player.get() : nullptr;
    player = runnerPlayer;
  }
  return runnerPlayer.get();
}

static engine::TypeRegistration<EnemyBaseState> registration("EnemyBaseState",
                                                             [](auto& t) { t.template Base<AICharacterBaseState>(); });
