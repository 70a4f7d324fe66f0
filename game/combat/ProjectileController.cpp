/*
 * Passes a projectile's hit to the OnTargetHit listeners as one target and damage pair; no health
 * changes here.
 */
#include "game/combat/ProjectileController.h"

#include "engine/data/Reflect.h"

void ProjectileController::TargetHit(DamageableController* target, int damage) {
  OnTargetHit.Invoke(this, TargetHitEventArgs(target, damage));
}

static engine::TypeRegistration<ProjectileController> registration("ProjectileController", [](auto& t) {
  t.template Base<engine::Behaviour>();
});
