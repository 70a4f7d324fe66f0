/*
 * Range sensor reports maintain availableTargets; an attack picks currentTargets from it and fires
 * the animator trigger. From there the animation's events drive hits, projectiles and effects
 * until OnAttackDone ends the swing. The attacking flag admits one swing at a time and lets its
 * end run only once. Living targets on the list carry this attack's damage and destroy handlers,
 * so entries must come and go through AddTarget and RemoveTarget.
 */
#include "game/combat/AttackController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterAnimationController.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/characters/PlayFxEventArgs.h"
#include "game/combat/CombatTargets.h"
#include "game/combat/DamageableController.h"
#include "game/combat/FighterController.h"
#include "game/core/AnimationManager.h"

void AttackController::Awake() {
  fighter = GetComponentInParent<FighterController>(true);
  damageable = GetComponentInParent<DamageableController>(true);
  if (AnimationManager* effects = AnimationManager::Instance())
    for (const auto& fx : particleSystems)
      if (fx) effects->InitFx(fx.get());
}

void AttackController::OnEnable() {
  // Remembered separately so that OnDisable detaches from this very sensor even if rangeTrigger
  // has been changed meanwhile.
  listenedTrigger_ = rangeTrigger;
  if (listenedTrigger_) listenedTrigger_->OnTrigger.Add(this, &AttackController::RangeTrigger_OnTrigger);
}

void AttackController::OnDisable() {
  if (listenedTrigger_) listenedTrigger_->OnTrigger.Remove(this, &AttackController::RangeTrigger_OnTrigger);
  listenedTrigger_.Reset();
  // Ends the swing before the targets are released, so OnDidAttack listeners still find
  // availableTargets filled.
  OnAttackDone();
  StopListeningToTargets();
}

void AttackController::Update() {
  engine::DropDead(availableTargets);
  engine::DropDead(currentTargets);
}

AICharacterAnimationController* AttackController::Animation() const {
  return fighter ? fighter->animation.get() : nullptr;
}

bool AttackController::IsValidTarget(const DamageableController* target) const {
  return CombatTargets::IsValidTarget(target, damageable.get());
}

bool AttackController::HasValidTarget() const {
  return std::any_of(availableTargets.begin(), availableTargets.end(),
                     [this](const auto& t) { return IsValidTarget(t.get()); });
}

// Stricter than the overload without a target: the fighter must exist and face this target within
// faceTargetMaxAngle.
bool AttackController::CanAttack(const DamageableController* target) const {
  return IsValidTarget(target) && fighter && fighter->IsFacingTarget(target, faceTargetMaxAngle);
}

bool AttackController::CanAttack() const { return HasValidTarget(); }

bool AttackController::TrySelectCurrentTargets() {
  currentTargets.clear();
  if (availableTargets.empty() || maxTargets == 0) return false;
  // Sorts the list in place, so NextTarget follows this order too, with later arrivals at the end
  // until the next selection.
  CombatTargets::SortByPriorityAndDistance(availableTargets, transform().position());
  // With three entries, maxTargets 1 looks at one, 5 at three and -1 at three.
  const std::size_t looked = maxTargets < 0 ? availableTargets.size()
                                            : std::min<std::size_t>(availableTargets.size(), static_cast<std::size_t>(maxTargets));
  // An invalid entry uses up its turn: with maxTargets 2 and the first entry invalid, at most one
  // target is chosen.
  for (std::size_t i = 0; i < looked; ++i)
    if (IsValidTarget(availableTargets[i].get())) currentTargets.push_back(availableTargets[i]);
  return !currentTargets.empty();
}

DamageableController* AttackController::NextTarget() const {
  for (const auto& t : availableTargets)
    if (IsValidTarget(t.get())) return t.get();
  return nullptr;
}

bool AttackController::Attack() { return OnAttack(); }

bool AttackController::OnAttack() {
  if (attacking) return false;
  // Raised before OnWillAttack, so a listener that calls Attack again is refused instead of
  // starting a second swing.
  attacking = true;
  OnWillAttack.Invoke(this, {});
  // The result is not needed, since the swing goes ahead even with no target selected.
  TrySelectCurrentTargets();
  // Attached before the trigger is set, so that no moment of the animation can be missed.
  ListenToAnimation(true);
  if (AICharacterAnimationController* animation = Animation())
    if (engine::Animator* animator = animation->Animator()) animator->SetTrigger(animationTrigger);
  return true;
}

void AttackController::OnAttackDone() {
  // The animation's done event, CancelAttack and OnDisable all end up here; those that come after
  // the first find nothing to do.
  if (!attacking) return;
  attacking = false;
  ListenToAnimation(false);
  currentTargets.clear();
  // Comes last because a listener may start the next attack from here: the flag must be down by
  // then, and clearing later would wipe the new swing's targets.
  OnDidAttack.Invoke(this, {});
}

void AttackController::OnTargetHit(DamageableController* target) {
  if (target) target->Damage(damage);
}

void AttackController::ListenToAnimation(bool on) {
  // Detaches first in either case, so switching on twice does not attach the handlers twice. The
  // remembered controller is used because the fighter's animation may have changed since.
  if (listenedAnimation_) {
    listenedAnimation_->OnAttackHit.Remove(this, &AttackController::Animation_OnAttackHit);
    listenedAnimation_->OnAttackDone.Remove(this, &AttackController::Animation_OnAttackDone);
    listenedAnimation_->OnSpawnProjectiles.Remove(this, &AttackController::Animation_OnSpawnProjectiles);
    listenedAnimation_->OnLaunchProjectiles.Remove(this, &AttackController::Animation_OnLaunchProjectiles);
    listenedAnimation_->OnPlayFx.Remove(this, &AttackController::Animation_OnPlayFx);
    listenedAnimation_.Reset();
  }
  if (!on) return;
  listenedAnimation_ = Animation();
  if (!listenedAnimation_) return;
  listenedAnimation_->OnAttackHit.Add(this, &AttackController::Animation_OnAttackHit);
  listenedAnimation_->OnAttackDone.Add(this, &AttackController::Animation_OnAttackDone);
  listenedAnimation_->OnSpawnProjectiles.Add(this, &AttackController::Animation_OnSpawnProjectiles);
  listenedAnimation_->OnLaunchProjectiles.Add(this, &AttackController::Animation_OnLaunchProjectiles);
  listenedAnimation_->OnPlayFx.Add(this, &AttackController::Animation_OnPlayFx);
}

void AttackController::Animation_OnPlayFx(engine::Object*, const PlayFxEventArgs& e) {
  // A cue for an effect the attack does not have is a content slip, not a fault.
  if (e.index < 0 || static_cast<std::size_t>(e.index) >= particleSystems.size()) return;
  if (engine::ParticleEffect* fx = particleSystems[static_cast<std::size_t>(e.index)].get()) fx->Play();
}

void AttackController::RangeTrigger_OnTrigger(engine::Object*, const CharacterTriggerEventArgs& e) {
  DamageableController* d = bodies_.Of(e.other.get());
  if (!d) return;
  // An exit always counts, valid or not: a target hidden while inside must
  // not stay on the list, to be attacked wherever it shows up again.
  if (e.eventType == TriggerEventType::Exit) RemoveTarget(d);
  else if (IsValidTarget(d)) AddTarget(d);
}

void AttackController::AddTarget(DamageableController* target) {
  // The sensor may report the same body repeatedly; one entry per target keeps the handlers
  // attached just once.
  if (!target || CombatTargets::Contains(availableTargets, target)) return;
  target->OnDamage.Add(this, &AttackController::Damageable_OnDamage);
  target->OnDestroyed.Add(this, &AttackController::Damageable_OnDestroyed);
  availableTargets.emplace_back(target);
}

void AttackController::RemoveTarget(DamageableController* target) {
  if (!target || !CombatTargets::Contains(availableTargets, target)) return;
  target->OnDamage.Remove(this, &AttackController::Damageable_OnDamage);
  target->OnDestroyed.Remove(this, &AttackController::Damageable_OnDestroyed);
  CombatTargets::Erase(availableTargets, target);
}

void AttackController::StopListeningToTargets() {
  // Works on a copy, because RemoveTarget erases from availableTargets during the loop.
  const Targets targets = availableTargets;
  for (const auto& t : targets) RemoveTarget(t.get());
  // Drops the entries that hold null, which RemoveTarget passes over.
  availableTargets.clear();
}

void AttackController::Damageable_OnDamage(engine::Object* sender, const engine::EventArgs&) {
  auto* d = dynamic_cast<DamageableController*>(sender);
  // Only damage that leaves health at 0 goes on; a target that survives the blow stays listed.
  if (!d || d->CurrentHealth() != 0) return;
  // Called while the target is still listed, so an override can find it in availableTargets.
  OnTargetDead(d);
  RemoveTarget(d);
}

void AttackController::Damageable_OnDestroyed(engine::Object* sender, const engine::EventArgs&) {
  // A sender of another type casts to null, which RemoveTarget ignores.
  RemoveTarget(dynamic_cast<DamageableController*>(sender));
}

static engine::TypeRegistration<AttackController> registration("AttackController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("damage", &AttackController::damage);
  t.Field("maxTargets", &AttackController::maxTargets);
  t.Field("faceTargetMaxAngle", &AttackController::faceTargetMaxAngle);
  t.Field("animationTrigger", &AttackController::animationTrigger);
  t.Field("particleSystems", &AttackController::particleSystems);
  t.Field("rangeTrigger", &AttackController::rangeTrigger);
  t.Method("Attack", &AttackController::Attack);
  t.Method("CancelAttack", &AttackController::CancelAttack);
});
