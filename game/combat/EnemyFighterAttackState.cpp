/*
 * Turns the enemy towards its fighter's visible target on each update, then either attacks or
 * walks closer. The attack is tried first, so the enemy walks only while its fighter cannot
 * attack. The state keeps no target of its own and reads the fighter's choice anew each time.
 */
#include "game/combat/EnemyFighterAttackState.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EnemyFighterController.h"
#include "game/combat/FighterController.h"
#include "game/combat/Steering.h"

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
  Steering::Face(*enemy_, target->transform().position());
  if (fighter->CanAttack()) {
    enemy_->Stop();
    fighter->Attack();
    return;
  }
  // Worked out on each update, since the strike point depends on where both bodies stand now.
  destination = target->GetNextAttackPosition(enemy_->transform().position());
  Steering::Approach(*enemy_, destination, enemy_->stoppingDistance);
}

void EnemyFighterAttackState::ExitState() {
  // Leaves no movement running into the next state.
  if (enemy_) enemy_->Stop();
  AICharacterBaseState::ExitState();
}

static engine::TypeRegistration<EnemyFighterAttackState> registration("EnemyFighterAttackState", [](auto& t) {
  t.template Base<AICharacterBaseState>();
});
