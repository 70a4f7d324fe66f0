/*
 * Works out the current damage, range and fire rate from the base values and what the gates have
 * added and multiplied. Nothing is cached, so the getters reflect a gate as soon as it has written
 * its change.
 */
#include "game/runner/WeaponsManager.h"

#include <algorithm>

#include "engine/data/Reflect.h"

float WeaponsManager::GetDamage() const { return (baseDamage + WeaponGlobalDamage) * WeaponGlobalDamageMultiplier; }

float WeaponsManager::GetRange() const { return (baseRange + WeaponGlobalRange) * WeaponGlobalRangeMultiplier; }

float WeaponsManager::GetFireRate() const {
  // Base 1 with an addition of -1.5 and a multiplier of 2 gives 0, not -1.
  return WeaponGlobalFireRateMultiplier * std::max(0.0f, baseFireRate + WeaponGlobalFireRate);
}

static engine::TypeRegistration<WeaponsManager> registration("WeaponsManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("baseDamage", &WeaponsManager::baseDamage);
  t.Field("baseRange", &WeaponsManager::baseRange);
  t.Field("baseFireRate", &WeaponsManager::baseFireRate);
  t.Field("WeaponGlobalDamage", &WeaponsManager::WeaponGlobalDamage);
  t.Field("WeaponGlobalRange", &WeaponsManager::WeaponGlobalRange);
  t.Field("WeaponGlobalFireRate", &WeaponsManager::WeaponGlobalFireRate);
  t.Field("WeaponGlobalDamageMultiplier", &WeaponsManager::WeaponGlobalDamageMultiplier);
  t.Field("WeaponGlobalRangeMultiplier", &WeaponsManager::WeaponGlobalRangeMultiplier);
  t.Field("WeaponGlobalFireRateMultiplier", &WeaponsManager::WeaponGlobalFireRateMultiplier);
});
