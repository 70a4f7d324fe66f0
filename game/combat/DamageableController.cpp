/*
 * Holds a maximum and a current health, and on a change marks the save data dirty and tells the
 * listeners. Damage, Kill and ResetHealth all lead to SetCurrentHealth, which limits the value,
 * switches the body sensor and then calls Changed. SetHealth works on the maximum and writes the
 * fields itself before calling Changed.
 */
#include "game/combat/DamageableController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/core/ObjectExtensions.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"
#include "game/save/SavedKeys.h"

using EntitySaveSystem::BaseSaveManager;
using EntitySaveSystem::SaveData;

namespace {
// Narrows by saturating: 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void DamageableController::Awake() {
  currentHealth = health;
  BaseSaveManager<SaveData>::AddListener(this);
}

void DamageableController::OnDestroy() { OnDestroyed.Invoke(this, {}); }

void DamageableController::SetCurrentHealth(int value) {
  // The floor of 0 is applied last, so even a negative maximum cannot produce a negative current
  // health.
  value = std::max(std::min(value, health), 0);
  // An unchanged value ends here: no sensor switch, no save mark and no OnChange.
  if (value == currentHealth) return;
  currentHealth = value;
  // Switched before Changed, so listeners of OnChange find the sensor already matching the new
  // health.
  if (bodyTrigger) ObjectExtensions::ToggleActive(bodyTrigger->sceneObject(), value > 0);
  Changed();
}

float DamageableController::CurrentHealthPercent() const {
  if (health <= 0) return 0;
  return static_cast<float>(currentHealth) / static_cast<float>(health);
}

// Also brings back a body at 0, which a heal through Damage cannot do.
void DamageableController::ResetHealth() { SetCurrentHealth(health); }

void DamageableController::Damage(int damage) {
  if (invulnerable || currentHealth == 0) return;
  // In 64 bits: a large heal (a very negative damage) must not wrap around.
  const std::int64_t left = static_cast<std::int64_t>(currentHealth) - damage;
  // With 30 left, a damage of 50 gives -20 and is raised to 0; a damage of -50 gives 80, which
  // SetCurrentHealth then caps at the maximum.
  SetCurrentHealth(ClampToInt(std::max<std::int64_t>(left, 0)));
  OnDamage.Invoke(this, {});
}

// Takes the ordinary damage path, so an invulnerable body survives it and a dead one raises no
// second OnDamage.
void DamageableController::Kill() { Damage(currentHealth); }

void DamageableController::SetHealth(int newHealth, bool keepRelativeCurrentHealth) {
  if (keepRelativeCurrentHealth) {
    if (health <= 0) {
      currentHealth = std::max(newHealth, 0);
    } else {
      // Taken from the old maximum, which is therefore replaced only at the end. For example 50 of
      // 100 is a share of 0.5; a new maximum of 25 gives 12.5, kept as 12.
      const double share = static_cast<double>(currentHealth) / static_cast<double>(health);
      // nearbyint rounds halves to the even neighbour in the default rounding mode.
      const double kept = std::nearbyint(share * static_cast<double>(newHealth));
      // Converting a double outside the 64-bit range is undefined, so the value is bounded before
      // the cast; only then can ClampToInt narrow it.
      currentHealth = std::max(ClampToInt(static_cast<std::int64_t>(std::clamp(kept, -9.0e18, 9.0e18))), 0);
    }
  }
  health = newHealth;
  Changed();
}

engine::Vector3 DamageableController::GetNextAttackPosition(const engine::Vector3& position) const {
  // The nearest point on the body lets an attacker strike a wide target at its edge; without a
  // collider the origin has to do.
  if (bodyCollider) return bodyCollider->ClosestPoint(position);
  return transform().position();
}

void DamageableController::Changed() {
  BaseSaveManager<SaveData>::SetDirty(this, false);
  OnChange.Invoke(this, {});
}

void DamageableController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  saveData.SetValue(kHealthKey, health);
  saveData.SetValue(kCurrentHealthKey, currentHealth);
}

void DamageableController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  health = saveData.GetValue(kHealthKey, health);
  // A saved health below 0 is not a health any rule here can reach.
  currentHealth = std::max(saveData.GetValue(kCurrentHealthKey, currentHealth), 0);
}

static engine::TypeRegistration<DamageableController> registration("DamageableController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("friendly", &DamageableController::friendly);
  t.Field("health", &DamageableController::health);
  t.Field("invulnerable", &DamageableController::invulnerable);
  t.Field("target", &DamageableController::target);
  t.Field("bodyCollider", &DamageableController::bodyCollider);
  t.Field("bodyTrigger", &DamageableController::bodyTrigger);
  t.Field("priority", &DamageableController::priority);
  t.Method("ResetHealth", &DamageableController::ResetHealth);
  t.Method("Damage", &DamageableController::Damage);
  t.Method("Kill", &DamageableController::Kill);
});

static EntitySaveSystem::SavedKeysRegistration<DamageableController> savedKeys(
    [](const DamageableController&) {
      // These are the two keys that SaveState writes and LoadSavedState reads; the three places
      // have to stay in step.
      return std::vector<std::string>{DamageableController::kHealthKey, DamageableController::kCurrentHealthKey};
    });
