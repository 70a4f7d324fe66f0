#pragma once
// The sensing and choosing half of a fighting character: the enemies inside
// its detection sensor, the best of them (by priority, then distance) chosen
// anew every frame as the target its states aim at, the reach of its range
// sensor, and attack requests passed on to its attack. It moves nothing.
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/combat/CombatTargets.h"

class AICharacterAnimationController;
class AttackController;
class CharacterTriggerController;
struct CharacterTriggerEventArgs;
class DamageableController;
class PlayerController;

class FighterController : public engine::Behaviour {
 public:
  engine::Ref<AICharacterAnimationController> animation;
  engine::Ref<CharacterTriggerController> detectTrigger;
  engine::Ref<CharacterTriggerController> rangeTrigger;
  engine::Ref<AttackController> attack;
  float detectRadius = 12;
  float rangeRadius = 6;
  engine::Ref<DamageableController> damageable;
  std::vector<engine::Ref<DamageableController>> visibleTargets;
  engine::Ref<DamageableController> currentVisibleTarget;

  DamageableController* CurrentVisibleTarget() const { return currentVisibleTarget.get(); }
  bool IsFriendly() const;

  // The detection sensor never reaches less far than the range sensor.
  void SetDetectionAndRange(float detect, float range);
  void RestoreDetectionAndRange();
  bool IsValidTarget(const DamageableController* target) const;
  // Measured from the turned model (the animation's parent); heights count.
  bool IsFacingTarget(const DamageableController* target, float maxAngle) const;
  bool HasVisibleTarget() const;
  bool NextVisibleTarget();
  // Holds until the next frame chooses again.
  bool SetTarget(DamageableController* target);
  // Aims at the player character's health.
  bool SetTarget(PlayerController* player);
  void ClearTarget();
  // Ends even with entries whose objects are gone.
  void ClearTargets();
  bool Attack();
  DamageableController* NextTarget() const;
  bool CanAttack() const;
  bool CanAttack(const DamageableController* target) const;
  void AddTarget(DamageableController* target);
  void RemoveTarget(DamageableController* target);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // Lets go of the sensor and of every visible target's damage event.
  void OnDisable() override;
  void Update() override;

 private:
  void OnCharacterTrigger(engine::Object* sender, const CharacterTriggerEventArgs& e);
  void Target_OnDamage(engine::Object* sender, const engine::EventArgs& e);

  engine::Ref<CharacterTriggerController> listenedTrigger_;
  BodyLookup bodies_;
};
