#pragma once
// One weapon model on the runner: fires a projectile on every shot of its
// animation and takes the weapon's part in the runner's death (the lost
// event, the thrown-off model). A copy without a power controller (the
// end-game fighter's) still fires and simply has no death to wire.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runner/WeaponType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class PowerController;
class RunnerProjectileController;
class WeaponAnimationController;

class WeaponController : public engine::Behaviour {
 public:
  ::WeaponType weaponType = ::WeaponType::None;
  engine::Ref<RunnerProjectileController> runnerProjectilePrefab;
  engine::Ref<WeaponAnimationController> weaponAnimation;
  engine::Ref<engine::Transform> shootFX;
  engine::Ref<engine::Transform> ragdoll;
  float deathForceModifier = 1;
  engine::Ref<PowerController> powerController;
  engine::Ref<engine::Animator> animator;

  ::WeaponType WeaponType() const { return weaponType; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Shoot();
  void Death();

 private:
  void FindPowerController();
  void StopListening();
  engine::Ref<PowerController> listenedPower_;
  engine::Ref<WeaponAnimationController> listenedAnimation_;
};
