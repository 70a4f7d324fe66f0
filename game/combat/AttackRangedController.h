#pragma once
// A ranged attack: the projectile appears at the animation's spawn moment and
// flies at the chosen targets at its launch moment; the damage arrives with
// the projectiles. It only counts targets it faces.
#include "engine/scene/Ref.h"
#include "game/combat/AttackController.h"

class ProjectileSpawner;

class AttackRangedController : public AttackController {
 public:
  engine::Ref<ProjectileSpawner> projectileSpawner;

  bool HasValidTarget() const override;
  void OnSpawnProjectiles() override;
  void OnLaunchProjectiles() override;
};
