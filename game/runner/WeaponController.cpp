/*
 * Connects one weapon to its animation and to its owner's power: during the run each shot of the
 * animation spawns a projectile, and the owner's death takes the weapon out. The shot listener is
 * held from Start to OnDestroy, the death listener only while the weapon is enabled. Each
 * subscription is remembered in its own reference, so removal reaches the object that was joined
 * even if the public field has changed since.
 */
#include "game/runner/WeaponController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/runner/RunnerProjectileController.h"
#include "game/runner/WeaponAnimationController.h"

void WeaponController::FindPowerController() {
  if (!powerController) powerController = GetComponentInParent<PowerController>();
}

void WeaponController::Start() {
  FindPowerController();
  if (weaponAnimation) {
    // The animation fills in its own animator in its Start, which may not have run yet, so the
    // component is looked up directly as a fallback.
    animator = weaponAnimation->animator ? weaponAnimation->animator.get()
                                         : weaponAnimation->GetComponent<engine::Animator>();
    weaponAnimation->OnShoot.Add(this, &WeaponController::Shoot);
    listenedAnimation_ = weaponAnimation;
  }
}

void WeaponController::OnEnable() {
  FindPowerController();
  if (powerController) {
    powerController->OnDead.Add(this, &WeaponController::Death);
    listenedPower_ = powerController;
  }
  // A weapon switched in during the run fires at once.
  if (weaponAnimation) weaponAnimation->StartShooting();
}

// Clearing the reference makes a repeated call do nothing, as when Death calls it and switching
// the object off then brings OnDisable.
void WeaponController::StopListening() {
  if (listenedPower_) listenedPower_->OnDead.Remove(this, &WeaponController::Death);
  listenedPower_ = nullptr;
}

void WeaponController::OnDisable() { StopListening(); }

void WeaponController::OnDestroy() {
  if (listenedAnimation_) listenedAnimation_->OnShoot.Remove(this, &WeaponController::Shoot);
  listenedAnimation_ = nullptr;
}

void WeaponController::Shoot() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->gameStarted() || !runnerProjectilePrefab) return;
  RunnerPlayerController* player = game->Player.get();
  if (player && !player->IsAlive()) return;
  engine::Transform& muzzle = runnerProjectilePrefab->transform();
  // The template's own position serves as the muzzle, so it must sit where shots leave the weapon.
  engine::SceneObject* copy = engine::Spawn(runnerProjectilePrefab->sceneObject(), muzzle.position(),
                                            engine::Quaternion::identity(), &transform());
  copy->SetActive(true);
}

void WeaponController::Death() {
  // Death is registered by name too, so a call may come while the power controller still lives;
  // the weapon then goes down without losing the run.
  if (powerController && !powerController->isAlive) {
    if (GameManager* game = GameManager::Instance()) game->OnGameLost.Invoke();
  }
  if (ragdoll) {
    // Unparented first, because this object is switched off below and a model still under it would
    // disappear with it.
    ragdoll->SetParent(nullptr, true);
    ragdoll->sceneObject().SetActive(true);
    if (auto* body = ragdoll->GetComponent<engine::Rigidbody>()) {
      const engine::Vector3 push(static_cast<float>(engine::Random::Range(-10, 10)),
                                 static_cast<float>(engine::Random::Range(-10, 10)),
                                 static_cast<float>(engine::Random::Range(-10, 10)));
      body->AddForce(push * deathForceModifier, engine::ForceMode::Impulse);
    }
  } else if (animator) {
    animator->SetTrigger("Dead");
  }
  // Once only: a later loss of power must not lose the run again.
  StopListening();
  sceneObject().SetActive(false);
}

static engine::TypeRegistration<WeaponController> registration("WeaponController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("weaponType", &WeaponController::weaponType);
  t.Field("runnerProjectilePrefab", &WeaponController::runnerProjectilePrefab);
  t.Field("weaponAnimation", &WeaponController::weaponAnimation);
  t.Field("shootFX", &WeaponController::shootFX);
  t.Field("ragdoll", &WeaponController::ragdoll);
  t.Field("deathForceModifier", &WeaponController::deathForceModifier);
  t.Field("powerController", &WeaponController::powerController);
  t.Field("animator", &WeaponController::animator);
  t.Method("Shoot", &WeaponController::Shoot);
  t.Method("Death", &WeaponController::Death);
});
