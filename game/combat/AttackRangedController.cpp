/*
 * Hands the chosen targets to a projectile spawner in two steps, spawn and launch, and passes the
 * damage only with the launch. Both steps do nothing once the attack is no longer running.
 */
#include "game/combat/AttackRangedController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "game/combat/DamageableController.h"
#include "game/combat/ProjectileSpawner.h"

bool AttackRangedController::HasValidTarget() const {
  // Asks about the available targets, not the chosen ones; an empty list gives false.
  return std::any_of(availableTargets.begin(), availableTargets.end(),
                     [this](const auto& t) { return CanAttack(t.get()); });
}

void AttackRangedController::OnSpawnProjectiles() {
  if (attacking && projectileSpawner) projectileSpawner->SpawnProjectiles(currentTargets);
}

void AttackRangedController::OnLaunchProjectiles() {
  if (attacking && projectileSpawner) projectileSpawner->ReleaseProjectiles(currentTargets, damage);
}

static engine::TypeRegistration<AttackRangedController> registration("AttackRangedController", [](auto& t) {
  t.template Base<AttackController>();
  t.Field("projectileSpawner", &AttackRangedController::projectileSpawner);
});
