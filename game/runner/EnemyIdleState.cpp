/*
 * Puts the enemy at rest on entry; clearing the look target ends the turning that EnemyAttackState
 * asks for.
 */
#include "game/runner/EnemyIdleState.h"

#include "engine/data/Reflect.h"
#include "game/runner/RunnerEnemyController.h"

void EnemyIdleState::EnterState() {
  EnemyBaseState::EnterState();
  if (!enemy) return;
  enemy->SetTrigger("Idle");
  enemy->Stop();
  enemy->LookAt(static_cast<engine::Transform*>(nullptr));
}

void EnemyIdleState::ExitState() {
  EnemyBaseState::ExitState();
  // A trigger the animator has not used yet would stay set and could pull it back to idle during a
  // later state.
  if (enemy) enemy->ResetTrigger("Idle");
}

static engine::TypeRegistration<EnemyIdleState> registration("EnemyIdleState",
                                                             [](auto& t) { t.template Base<EnemyBaseState>(); });
