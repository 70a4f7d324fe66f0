/*
 * Makes projectile copies at the attachment point and turns a reported hit into damage; derived
 * spawners decide when to spawn and release.
 */
#include "game/combat/ProjectileSpawner.h"

#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"

ProjectileController* ProjectileSpawner::SpawnProjectile() {
  if (!projectilePrefab) return nullptr;
  engine::Transform* parent = projectileAttachment ? projectileAttachment.get() : &transform();
  ProjectileController* projectile = engine::Spawn(*projectilePrefab, parent);
  // The template may be kept inactive, so the copy is switched on.
  projectile->sceneObject().SetActive(true);
  // Zero offset and rotation put the copy exactly on its parent, whatever offset the template
  // carries.
  projectile->transform().SetLocalPosition(engine::Vector3::zero());
  projectile->transform().SetLocalRotation(engine::Quaternion::identity());
  return projectile;
}

void ProjectileSpawner::TargetHit(DamageableController* target, int damage) {
  // The target may be gone by the time the hit is reported.
  if (target) target->Damage(damage);
}

static engine::TypeRegistration<ProjectileSpawner> registration("ProjectileSpawner", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("projectileAttachment", &ProjectileSpawner::projectileAttachment);
  t.Field("projectilePrefab", &ProjectileSpawner::projectilePrefab);
});
