#pragma once
// The spawner of homing bullets: the bullet shown in the hand goes at the
// launch, and one new bullet flies at each target still there. A launch
// also ends the earlier launch's bullets, whose damage is then lost.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/combat/ProjectileSpawner.h"

class ProjectileBulletSpawner : public ProjectileSpawner {
 public:
  void SpawnProjectiles(const DamageableTargets& targets) override;
  void ReleaseProjectiles(const DamageableTargets& targets, int damage) override;
  // Also stops listening to them: a bullet's end of frame may come after
  // this spawner's, and its hit must not reach a spawner that is gone.
  void DestroyProjectiles() override;

  // A disabled spawner takes its bullets with it.
  void OnDisable() override;

  const std::vector<engine::Ref<ProjectileController>>& Projectiles() const { return projectiles; }

 protected:
  std::vector<engine::Ref<ProjectileController>> projectiles;

 private:
  void Projectile_OnTargetHit(engine::Object* sender, const TargetHitEventArgs& e);
};
