/*
 * Names the three states of an enemy fighter, tells when it has someone to fight and plays the
 * winning animation when the end game is lost. The game manager is looked up once in Start and
 * kept, so that OnDestroy removes the listener from the same object it was added to.
 */
#include "game/combat/EnemyFighterController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "game/combat/EnemyFighterAttackState.h"
#include "game/combat/EnemyFighterDieState.h"
#include "game/combat/EnemyFighterIdleState.h"
#include "game/combat/FighterController.h"
#include "game/core/GameManager.h"

void EnemyFighterController::Start() {
  FightingCharacterController::Start();
  game_ = GameManager::Instance();
  if (game_) game_->OnEndGameLost.AddListener(this, &EnemyFighterController::Cheer);
}

void EnemyFighterController::OnDestroy() {
  if (game_) game_->OnEndGameLost.RemoveListener(this, &EnemyFighterController::Cheer);
  FightingCharacterController::OnDestroy();
}

void EnemyFighterController::Cheer() {
  // The lost event reaches fallen and hidden enemies as well, and those must not cheer.
  if (!IsAlive() || !sceneObject().activeInHierarchy()) return;
  Stop();
  if (AICharacterAnimationController* animation = Animation())
    if (engine::Animator* animator = animation->Animator()) animator->SetTrigger("Win");
}

// A character without a fighter counts as having no fight.
bool EnemyFighterController::HasAFight() const { return fighter() && fighter()->HasVisibleTarget(); }
void EnemyFighterController::EnterIdleState() { ChangeState<EnemyFighterIdleState>(); }
void EnemyFighterController::EnterAttackState() { ChangeState<EnemyFighterAttackState>(); }
void EnemyFighterController::EnterDieState() { ChangeState<EnemyFighterDieState>(); }

static engine::TypeRegistration<EnemyFighterController> registration("EnemyFighterController", [](auto& t) {
  t.template Base<FightingCharacterController>();
  t.Field("stoppingDistance", &EnemyFighterController::stoppingDistance);
  t.Method("Cheer", &EnemyFighterController::Cheer);
});
