#include "game/combat/EnemyFighterController.h"

#include "engine/data/Reflect.h"
#include "game/combat/EnemyFighterAttackState.h"
#include "game/combat/EnemyFighterDieState.h"
#include "game/combat/EnemyFighterIdleState.h"
#include "game/combat/FighterController.h"

bool EnemyFighterController::HasAFight() const { return fighter() && fighter()->HasVisibleTarget(); }
void EnemyFighterController::EnterIdleState() { ChangeState<EnemyFighterIdleState>(); }
void EnemyFighterController::EnterAttackState() { ChangeState<EnemyFighterAttackState>(); }
void EnemyFighterController::EnterDieState() { ChangeState<EnemyFighterDieState>(); }

static engine::TypeRegistration<EnemyFighterController> registration("EnemyFighterController", [](auto& t) {
  t.template Base<FightingCharacterController>();
  t.Field("stoppingDistance", &EnemyFighterController::stoppingDistance);
});
