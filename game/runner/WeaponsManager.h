#pragma once
// The run-wide weapon statistics: base values plus the additions and
// multipliers that gates change. It belongs in the game scene, so a scene
// reload (every level change) starts again from the base values.
#include "engine/events/Event.h"
#include "game/core/Singleton.h"

class WeaponsManager : public Singleton<WeaponsManager> {
 public:
  // Raised after a gate changed a statistic.
  engine::Callback OnValueChange;
  float baseDamage = 1;
  float baseRange = 10;
  float baseFireRate = 1;
  float WeaponGlobalDamage = 0;
  float WeaponGlobalRange = 0;
  float WeaponGlobalFireRate = 0;
  float WeaponGlobalDamageMultiplier = 1;
  float WeaponGlobalRangeMultiplier = 1;
  float WeaponGlobalFireRateMultiplier = 1;

  float GetDamage() const;
  // Not floored: a negative range is possible.
  float GetRange() const;
  // The sum is floored at 0 before the multiplier: a bad run stops the weapon, never reverses it.
  float GetFireRate() const;
};
