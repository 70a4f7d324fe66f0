/*
 * Ties the runner to the game's start and loss: the start sets the animator's Shoot flag, the loss
 * runs Dead. Start also takes a weapon found among the children as the current one, which
 * ChangeWeapon can replace later. The game is kept in game_ so that OnDestroy removes both
 * listeners from the object they were added to.
 */
#include "game/runner/RunnerPlayerShooterController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/RagdollActivator.h"
#include "game/core/GameManager.h"
#include "game/runner/WeaponController.h"

void RunnerPlayerShooterController::Start() {
  // Replaces whatever the data put into currentWeapon, even with null when no weapon is found.
  currentWeapon = GetComponentInChildren<WeaponController>();
  if (GameManager* game = GameManager::Instance()) {
    game->OnGameLost.AddListener(this, &RunnerPlayerShooterController::Dead);
    game->OnGameStart.AddListener(this, &RunnerPlayerShooterController::StartShootAnimation);
    game_ = game;
  }
}

void RunnerPlayerShooterController::OnDestroy() {
  if (game_) {
    game_->OnGameLost.RemoveListener(this, &RunnerPlayerShooterController::Dead);
    game_->OnGameStart.RemoveListener(this, &RunnerPlayerShooterController::StartShootAnimation);
  }
  game_ = nullptr;
}

void RunnerPlayerShooterController::StartShootAnimation() {
  if (animator) animator->SetBool("Shoot", true);
}

void RunnerPlayerShooterController::ChangeWeapon(::WeaponType weaponType) {
  for (const engine::Ref<WeaponController>& weapon : weapons) {
    if (!weapon) continue;
    const bool chosen = weapon->WeaponType() == weaponType;
    weapon->sceneObject().SetActive(chosen);
    // If several weapons share the type, the last one in the list becomes the current one.
    if (chosen) currentWeapon = weapon;
  }
}

void RunnerPlayerShooterController::Dead() {
  if (animator) animator->SetTrigger("Dead");
  // A figure falls as its ragdoll copy, in the pose it died in.
  if (auto* activator = GetComponent<RagdollActivator>()) {
    // An activator takes precedence, and the early return keeps the ragdoll field below from
    // adding a second body.
    activator->ActivateRagdoll();
    return;
  }
  if (!ragdoll) return;
  ragdoll->sceneObject().SetActive(true);
  // An impulse is divided by the mass, so a body of mass 10 leaves upwards at 10 units per second.
  if (auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>())
    body->AddForce(engine::Vector3::up() * 100, engine::ForceMode::Impulse);
  // The living figure gives way to the ragdoll, which therefore must not sit below character or it
  // would vanish too.
  if (character) character->sceneObject().SetActive(false);
}

static engine::TypeRegistration<RunnerPlayerShooterController> registration("RunnerPlayerShooterController",
                                                                            [](auto& t) {
  t.template Base<RunnerPlayerController>();
  t.Field("weapons", &RunnerPlayerShooterController::weapons);
  t.Field("currentWeapon", &RunnerPlayerShooterController::currentWeapon);
  t.Method("ChangeWeapon", &RunnerPlayerShooterController::ChangeWeapon);
  t.Method("Dead", &RunnerPlayerShooterController::Dead);
});
