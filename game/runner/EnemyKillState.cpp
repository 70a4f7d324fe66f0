/*
 * Plays the Kill animation on entry, halts the enemy and clears its look target, so it stops
 * turning towards the runner.
 */
#include "game/runner/EnemyKillState.h"

#include "engine/data/Reflect.h"
#include "game/runner/RunnerEnemyController.h"

void EnemyKillState::EnterState() {
  EnemyBaseState::EnterState();
  if (!enemy) return;
  enemy->SetTrigger("Kill");
  enemy->Stop();
  enemy->LookAt(static_cast<engine::Transform*>(nullptr));
}

static engine::TypeRegistration<EnemyKillState> registration("EnemyKillState",
                                                             [](auto& t) { t.template Base<EnemyBaseState>(); });
