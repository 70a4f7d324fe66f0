/*
 * Turns one launch into a separate bullet for each target and applies the damage when a bullet
 * reports its hit. The projectiles list holds the shown bullet as well as the released ones, so
 * DestroyProjectiles clears either kind.
 */
#include "game/combat/ProjectileBulletSpawner.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void ProjectileBulletSpawner::SpawnProjectiles(const DamageableTargets&) {
  if (ProjectileController* shown = SpawnProjectile()) projectiles.emplace_back(shown);
}

void ProjectileBulletSpawner::ReleaseProjectiles(const DamageableTargets& targets, int damage) {
  DestroyProjectiles();
  for (const engine::Ref<DamageableController>& target : targets) {
    if (!target) continue;
    ProjectileController* bullet = SpawnProjectile();
    // Every bullet comes from the same template, so one failure ends the loop.
    if (!bullet) return;
    // Listening before the release: a bullet with no flight time hits inside it.
    bullet->OnTargetHit.Add(this, &ProjectileBulletSpawner::Projectile_OnTargetHit);
    projectiles.emplace_back(bullet);
    // Each bullet gets a single target and the full damage: 3 targets at 5 damage make up to three
    // hits of 5.
    bullet->Release({target}, damage);
  }
}

void ProjectileBulletSpawner::DestroyProjectiles() {
  for (const engine::Ref<ProjectileController>& p : projectiles) {
    if (!p) continue;
    p->OnTargetHit.Remove(this, &ProjectileBulletSpawner::Projectile_OnTargetHit);
    engine::Destroy(&p->sceneObject());
  }
  projectiles.clear();
}

void ProjectileBulletSpawner::OnDisable() { DestroyProjectiles(); }

void ProjectileBulletSpawner::Projectile_OnTargetHit(engine::Object* sender, const TargetHitEventArgs& e) {
  // Unsubscribing at the first hit keeps one bullet from dealing its damage twice.
  if (auto* p = dynamic_cast<ProjectileController*>(sender))
    p->OnTargetHit.Remove(this, &ProjectileBulletSpawner::Projectile_OnTargetHit);
  TargetHit(e.target.get(), e.damage);
}

static engine::TypeRegistration<ProjectileBulletSpawner> registration("ProjectileBulletSpawner", [](auto& t) {
  t.template Base<ProjectileSpawner>();
});
