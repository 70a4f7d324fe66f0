#include "game/combat/EnemyFighterAttackState.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EnemyFighterController.h"
#include "game/combat/FighterController.h"

void EnemyFighterAttackState::Awake() {
  AICharacterBaseState::Awake();
  enemy_ = GetComponent<EnemyFighterController>();
}

void EnemyFighterAttackState::UpdateState() {
  AICharacterBaseState::UpdateState();
  if (!enemy_) return;
  FighterController* fighter = enemy_->fighter();
  DamageableController* target = fighter ? fighter->CurrentVisibleTarget() : nullptr;
  if (!target) {
    enemy_->Stop();
    return;
  }
  const engine::Vector3 own = enemy_->transform().position();
  if (fighter->CanAttack()) {
    enemy_->Stop();
    enemy_->LookAt(&target->transform());
    fighter->Attack();
    return;
  }
  destination = target->GetNextAttackPosition(own);
  if (enemy_->HasReached(destination, enemy_->stoppingDistance) || !enemy_->SetDestination(destination))
    enemy_->LookAt(&target->transform());
}

void EnemyFighterAttackState::ExitState() {
  if (enemy_) enemy_->Stop();
  AICharacterBaseState::ExitState();
}

static engine::TypeRegistration<EnemyFighterAttackState> registration("EnemyFighterAttackState", [](auto& t) {
  t.template Base<AICharacterBaseState>();
});
