#pragma once
// The health of anything that can be attacked: whole-number maximum and
// current health, the side it fights for, whether attackers may pick it, its
// priority among targets and its body sensor, which is on exactly while the
// health is above 0 (switching it off makes every sensor holding it report
// the exit). What a health of 0 means is left to whoever listens.
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/save/ISavedEntityListener.h"

class CharacterTriggerController;

class DamageableController : public engine::Behaviour, public EntitySaveSystem::ISavedEntityListener {
 public:
  static constexpr const char* kHealthKey = "health";
  static constexpr const char* kCurrentHealthKey = "current-health";

  bool friendly = false;
  int health = 0;
  bool invulnerable = false;
  bool target = true;
  engine::Ref<engine::Collider> bodyCollider;
  engine::Ref<CharacterTriggerController> bodyTrigger;
  int priority = 0;
  int currentHealth = 0;

  // Sender: this damageable.
  engine::EventHandler<> OnChange;
  engine::EventHandler<> OnDamage;
  engine::EventHandler<> OnDestroyed;

  bool IsFriendly() const { return friendly; }
  void SetIsFriendly(bool value) { friendly = value; }
  int Health() const { return health; }
  void SetHealthValue(int value) { health = value; }
  bool Invulnerable() const { return invulnerable; }
  void SetInvulnerable(bool value) { invulnerable = value; }
  bool IsTarget() const { return target; }
  void SetIsTarget(bool value) { target = value; }
  int Priority() const { return priority; }
  int CurrentHealth() const { return currentHealth; }
  // Capped at the maximum and never below 0.
  void SetCurrentHealth(int value);
  bool IsDead() const { return currentHealth == 0; }
  // 0 when the maximum is 0 or less.
  float CurrentHealthPercent() const;

  void ResetHealth();
  // Ignored while invulnerable or dead; a negative amount heals. Raises
  // OnDamage even when the health did not change.
  void Damage(int damage);
  void Kill();
  // With `keepRelativeCurrentHealth` the current health keeps its share of
  // the maximum (halves to the even neighbour); from a maximum of 0 there is
  // no share to keep, so the current health becomes the new maximum.
  void SetHealth(int newHealth, bool keepRelativeCurrentHealth);
  // Where an attacker standing at `position` should strike.
  engine::Vector3 GetNextAttackPosition(const engine::Vector3& position) const;

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Changed();
};
