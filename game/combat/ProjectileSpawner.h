#pragma once
// Shows and fires the projectiles of a ranged attack: one shown at the
// attachment point (a hand, a muzzle) from the animation's spawn moment,
// then fired at the targets at its launch moment. The damage is applied here
// when a projectile reports its hit.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/combat/ProjectileController.h"

namespace engine {
class Transform;
}

class ProjectileSpawner : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> projectileAttachment;
  engine::Ref<ProjectileController> projectilePrefab;

  virtual void SpawnProjectiles(const DamageableTargets& targets) {}
  virtual void ReleaseProjectiles(const DamageableTargets& targets, int damage) {}
  virtual void DestroyProjectiles() {}
  // A copy of the template placed exactly on the attachment point (on this
  // object when there is none); none without a template.
  virtual ProjectileController* SpawnProjectile();
  virtual void TargetHit(DamageableController* target, int damage);
};
