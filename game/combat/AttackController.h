#pragma once
// One attack of a fighting character: the enemies inside its range sensor,
// the targets of each swing, and the swing itself, whose moments (hit,
// projectile spawn and launch, done) come from the attack animation alone.
// There is no cooldown: a new attack starts only once the last one is done.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/combat/CombatTargets.h"

namespace engine {
class ParticleEffect;
}
class AICharacterAnimationController;
class CharacterTriggerController;
struct CharacterTriggerEventArgs;
struct PlayFxEventArgs;
class DamageableController;
class FighterController;

class AttackController : public engine::Behaviour {
 public:
  using Targets = std::vector<engine::Ref<DamageableController>>;

  int damage = 1;
  // Entries of the sorted target list looked at per attack; 0 none, below 0 all.
  int maxTargets = 1;
  float faceTargetMaxAngle = 20;
  std::string animationTrigger;
  // Played by the attack animation's effect cues ("PlayFX" with the index).
  std::vector<engine::Ref<engine::ParticleEffect>> particleSystems;
  engine::Ref<CharacterTriggerController> rangeTrigger;
  engine::Ref<FighterController> fighter;
  engine::Ref<DamageableController> damageable;
  bool attacking = false;
  Targets availableTargets;
  Targets currentTargets;

  // Sender: this attack.
  engine::EventHandler<> OnWillAttack;
  engine::EventHandler<> OnDidAttack;

  void Awake() override;
  void OnEnable() override;
  // Ends an attack under way and lets go of everything it listened to; the
  // range sensor's repeated reports fill the list again once enabled.
  void OnDisable() override;
  void Update() override;

  virtual bool HasValidTarget() const;
  virtual bool IsValidTarget(const DamageableController* target) const;
  virtual bool CanAttack(const DamageableController* target) const;
  virtual bool CanAttack() const;
  virtual bool TrySelectCurrentTargets();
  virtual DamageableController* NextTarget() const;
  virtual bool Attack();
  virtual bool OnAttack();
  virtual void OnSpawnProjectiles() {}
  virtual void OnLaunchProjectiles() {}
  virtual void OnAttackHit() {}
  virtual void OnAttackDone();
  virtual void OnTargetHit(DamageableController* target);
  virtual void OnTargetDead(DamageableController* target) {}

  void CancelAttack() { OnAttackDone(); }
  void AddTarget(DamageableController* target);
  void RemoveTarget(DamageableController* target);

 protected:
  AICharacterAnimationController* Animation() const;

 private:
  void RangeTrigger_OnTrigger(engine::Object* sender, const CharacterTriggerEventArgs& e);
  void Damageable_OnDamage(engine::Object* sender, const engine::EventArgs& e);
  void Damageable_OnDestroyed(engine::Object* sender, const engine::EventArgs& e);
  void Animation_OnAttackHit(engine::Object* sender, const engine::EventArgs& e) { OnAttackHit(); }
  void Animation_OnAttackDone(engine::Object* sender, const engine::EventArgs& e) { OnAttackDone(); }
  void Animation_OnSpawnProjectiles(engine::Object* sender, const engine::EventArgs& e) { OnSpawnProjectiles(); }
  void Animation_OnLaunchProjectiles(engine::Object* sender, const engine::EventArgs& e) { OnLaunchProjectiles(); }
  void Animation_OnPlayFx(engine::Object* sender, const PlayFxEventArgs& e);
  void ListenToAnimation(bool on);
  void StopListeningToTargets();

  engine::Ref<CharacterTriggerController> listenedTrigger_;
  BodyLookup bodies_;
  engine::Ref<AICharacterAnimationController> listenedAnimation_;
};
