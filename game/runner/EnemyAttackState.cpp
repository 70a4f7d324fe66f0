/*
 * Steers the enemy on each update: chase the runner, or stand while isAttacking is set, and face
 * it in both cases. EnemyPowerExchangeController sets that flag and clears it when the attack is
 * done.
 */
#include "game/runner/EnemyAttackState.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerEnemyController.h"
#include "game/runner/RunnerPlayerController.h"

void EnemyAttackState::UpdateState() {
  EnemyBaseState::UpdateState();
  RunnerPlayerController* runner = Runner();
  if (!enemy || !runner) return;
  PowerController* runnerPower = runner->GetPowerController();
  // A runner out of power ends the chase, and the enemy gets no new look target. A runner without
  // a power component is still chased.
  if (runnerPower && runnerPower->power <= 0) {
    enemy->Stop();
    return;
  }
  engine::Transform* target = runner->Character() ? runner->Character() : &runner->transform();
  if (enemy->isAttacking) enemy->Stop();
  else enemy->SetDestination(target->position());
  enemy->LookAt(target);
}

void EnemyAttackState::ExitState() {
  EnemyBaseState::ExitState();
  if (enemy) enemy->isAttacking = false;
}

static engine::TypeRegistration<EnemyAttackState> registration("EnemyAttackState",
                                                               [](auto& t) { t.template Base<EnemyBaseState>(); });
