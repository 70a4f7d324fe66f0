/*
 * Builds a small shooting scene in the current world and hands out raw pointers to its parts. The
 * constructor makes the two manager objects first, then a runner root to which AddWeapon attaches
 * each weapon with its own animator and projectile template, and last registers the runner as the
 * game's player. A test then adjusts statistics or adds listeners, starts the game and steps the
 * world, and Projectiles tells how many shots exist at that moment.
 */
#pragma once
// The smallest shooting runner: a game manager, the weapon statistics and a
// runner with power and the weapons asked for, each firing through the
// shipped weapon animation.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerShooterController.h"
#include "game/runner/RunnerProjectileController.h"
#include "game/runner/WeaponAnimationController.h"
#include "game/runner/WeaponController.h"
#include "game/runner/WeaponsManager.h"

namespace runner_testing {

struct ShooterFixture {
  GameManager* game = nullptr;
  WeaponsManager* weapons = nullptr;
  RunnerPlayerShooterController* runner = nullptr;
  PowerController* power = nullptr;
  std::vector<WeaponController*> guns;

  // One weapon per type; the first is the active one.
  explicit ShooterFixture(std::vector<WeaponType> types, bool withPower = true) {
    game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
    weapons = engine::SceneObject::Create("Weapons")->AddComponent<WeaponsManager>();
    // Range and fire rate get fixed bases, so the expected shot counts do not hang on the
    // manager's defaults. The damage base is left as it is.
    weapons->baseRange = 10;
    weapons->baseFireRate = 1;
    engine::SceneObject* root = engine::SceneObject::Create("Runner");
    if (withPower) {
      power = root->AddComponent<PowerController>();
      // Tests count on these ten points: adding -12 takes the runner to -2 and so to its death.
      power->power = 10;
    }
    runner = root->AddComponent<RunnerPlayerShooterController>();
    runner->powerController = power;
    // The order of the types is kept, so guns[i] is the weapon made for types[i].
    for (std::size_t i = 0; i < types.size(); ++i) guns.push_back(AddWeapon(root, types[i], i == 0));
    runner->weapons.assign(guns.begin(), guns.end());
    game->Player = runner;
  }

  static WeaponController* AddWeapon(engine::SceneObject* parent, WeaponType type, bool active) {
    engine::SceneObject* obj = engine::SceneObject::Create("Weapon");
    obj->SetActive(active);
    obj->transform().SetParent(&parent->transform(), false);
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorControllerLibrary::Load("Weapon"));
    auto* animation = obj->AddComponent<WeaponAnimationController>();
    engine::SceneObject* shot = engine::SceneObject::Create("Projectile");
    shot->SetActive(false);
    shot->transform().SetParent(&obj->transform(), false);
    shot->transform().SetLocalPosition({0, 1, 0.5f});
    auto* weapon = obj->AddComponent<WeaponController>();
    weapon->weaponType = type;
    weapon->weaponAnimation = animation;
    // The template's component is handed over, not its object; the object itself stays a child of
    // the weapon.
    weapon->runnerProjectilePrefab = shot->AddComponent<RunnerProjectileController>();
    return weapon;
  }

  // Live projectiles (the inactive templates are not counted).
  static int Projectiles() {
    int n = 0;
    for (auto* p : engine::World::Current().FindObjectsOfType<RunnerProjectileController>()) n += p ? 1 : 0;
    return n;
  }
};

}  // namespace runner_testing
