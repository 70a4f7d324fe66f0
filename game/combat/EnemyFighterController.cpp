#include "game/combat/EnemyFighterController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EnemyFighterAttackState.h"
#include "game/combat/EnemyFighterDieState.h"
#include "game/combat/EnemyFighterIdleState.h"
#include "game/combat/FighterController.h"
#include "game/core/GameManager.h"

void EnemyFighterController::Awake() {
  AICharacterController::Awake();
  damageable_ = GetComponent<DamageableController>();
  fighter_ = GetComponent<FighterController>();
}

void EnemyFighterController::Start() {
  AICharacterController::Start();
  ChangeState<EnemyFighterIdleState>();
}

bool EnemyFighterController::IsAlive() const {
  return AICharacterController::IsAlive() && damageable_ && damageable_->CurrentHealth() > 0;
}

void EnemyFighterController::NextState() {
  if (!IsAlive()) {
    ChangeState<EnemyFighterDieState>();
    return;
  }
  GameManager* game = GameManager::Instance();
  const bool fighting = game && game->endGameStarted() && fighter_ && fighter_->HasVisibleTarget();
  if (fighting) ChangeState<EnemyFighterAttackState>();
  else ChangeState<EnemyFighterIdleState>();
}

static engine::TypeRegistration<EnemyFighterController> registration("EnemyFighterController", [](auto& t) {
  t.template Base<AICharacterController>();
  t.Field("stoppingDistance", &EnemyFighterController::stoppingDistance);
});
