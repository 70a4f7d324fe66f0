/*
 * Feeds a weapon's Animator from the run's state and passes its shots on. Start subscribes to the
 * game's and the weapon manager's events; a game start sets the Shooting flag and refreshes the
 * speed, and a statistic change refreshes the speed alone. OnShootEvent goes the other way, from
 * the clip out to the listeners of OnShoot.
 */
#include "game/runner/WeaponAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/GameManager.h"
#include "game/runner/WeaponsManager.h"

void WeaponAnimationController::TakeAnimator() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void WeaponAnimationController::Start() {
  TakeAnimator();
  if (GameManager* game = GameManager::Instance()) {
    game->OnGameStart.AddListener(this, &WeaponAnimationController::StartShooting);
    game->OnGameLost.AddListener(this, &WeaponAnimationController::Dead);
    game_ = game;
  }
  WeaponsManager* weapons = WeaponsManager::Instance();
  weapons->OnValueChange.Add(this, &WeaponAnimationController::UpdateValues);
  weapons_ = weapons;
}

// Leaves the lists it joined through the remembered managers, without asking Instance() again.
// Clearing both references makes a second call do nothing.
void WeaponAnimationController::OnDestroy() {
  if (game_) {
    game_->OnGameStart.RemoveListener(this, &WeaponAnimationController::StartShooting);
    game_->OnGameLost.RemoveListener(this, &WeaponAnimationController::Dead);
  }
  if (weapons_) weapons_->OnValueChange.Remove(this, &WeaponAnimationController::UpdateValues);
  game_ = nullptr;
  weapons_ = nullptr;
}

// Takes the animator itself because WeaponController::OnEnable may call this before Start has run
// here. Without a started game it clears the flag.
void WeaponAnimationController::StartShooting() {
  TakeAnimator();
  GameManager* game = GameManager::Instance();
  if (animator) animator->SetBool("Shooting", game && game->gameStarted());
  UpdateValues();
}

void WeaponAnimationController::OnShootEvent() {
  OnShoot.Invoke();
  if (shootFX) shootFX->Play();
}

void WeaponAnimationController::UpdateValues() {
  TakeAnimator();
  if (animator) animator->SetFloat("Fire Rate", WeaponsManager::Instance()->GetFireRate());
}

static engine::TypeRegistration<WeaponAnimationController> registration("WeaponAnimationController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("animator", &WeaponAnimationController::animator);
  t.Field("shootFX", &WeaponAnimationController::shootFX);
  t.Method("StartShooting", &WeaponAnimationController::StartShooting);
  t.Method("UpdateValues", &WeaponAnimationController::UpdateValues);
  t.Method("Dead", &WeaponAnimationController::Dead);
  t.Method("OnShootEvent", &WeaponAnimationController::OnShootEvent);
});
