/*
 * Passes each animation moment on twice, to the listeners of this class and then through the base
 * method.
 */
#include "game/characters/FighterAnimationController.h"

#include "engine/data/Reflect.h"

void FighterAnimationController::AttackBegin() {
  // Inside this class the name means the fighter's own event, which hides the base's. Without the
  // base call below, listeners of the base event would hear nothing.
  OnAttackBegin.Invoke(this, {});
  AICharacterAnimationController::AttackBegin();
}

void FighterAnimationController::AttackHit() {
  OnAttackHit.Invoke(this, {});
  AICharacterAnimationController::AttackHit();
}

void FighterAnimationController::AttackDone() {
  OnAttackDone.Invoke(this, {});
  AICharacterAnimationController::AttackDone();
}

void FighterAnimationController::SpawnProjectiles() {
  OnSpawnProjectiles.Invoke(this, {});
  AICharacterAnimationController::SpawnProjectiles();
}

void FighterAnimationController::LaunchProjectiles() {
  OnLaunchProjectiles.Invoke(this, {});
  AICharacterAnimationController::LaunchProjectiles();
}

static engine::TypeRegistration<FighterAnimationController> registration(
    "FighterAnimationController", [](auto& t) { t.template Base<AICharacterAnimationController>(); });
