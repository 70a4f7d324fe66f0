/*
 * Chooses among three states that derived classes supply, from the character's health and the
 * progress of the game. The health and the fighter are looked up once in Awake, on the same
 * object.
 */
#include "game/characters/FightingCharacterController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/DamageableController.h"
#include "game/combat/FighterController.h"
#include "game/core/GameManager.h"

void FightingCharacterController::Awake() {
  AICharacterController::Awake();
  damageable_ = GetComponent<DamageableController>();
  fighter_ = GetComponent<FighterController>();
}

void FightingCharacterController::Start() {
  AICharacterController::Start();
  // Replaces the base's idle request with this kind's own idle state.
  EnterIdleState();
}

bool FightingCharacterController::IsAlive() const {
  // A character without a DamageableController counts as dead, so NextState sends it to the die
  // state.
  return AICharacterController::IsAlive() && damageable_ && damageable_->CurrentHealth() > 0;
}

void FightingCharacterController::NextState() {
  if (!IsAlive()) {
    EnterDieState();
    return;
  }
  // Without a game manager the character stays idle.
  GameManager* game = GameManager::Instance();
  if (game && game->endGameStarted() && HasAFight()) EnterAttackState();
  else EnterIdleState();
}

static engine::TypeRegistration<FightingCharacterController> registration("FightingCharacterController", [](auto& t) {
  t.template Base<AICharacterController>();
});
