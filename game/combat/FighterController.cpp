/*
 * Keeps a list of possible targets from the detection trigger's reports and picks one of them each
 * frame. Enter reports go through AddTarget, which also subscribes to the target's OnDamage; exit
 * reports and damage that leaves zero health go through RemoveTarget, which undoes both. Update
 * then sorts the entries that are valid at that moment and stores the first in
 * currentVisibleTarget. Listing and subscription must stay paired, so change visibleTargets
 * through those two methods. Enabling starts the listening; disabling ends it and empties the
 * list.
 */
#include "game/combat/FighterController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterAnimationController.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/characters/PlayerController.h"
#include "game/combat/AttackController.h"
#include "game/combat/CombatTargets.h"
#include "game/combat/DamageableController.h"

void FighterController::Awake() { damageable = GetComponent<DamageableController>(); }

void FighterController::Start() { SetDetectionAndRange(detectRadius, rangeRadius); }

void FighterController::OnEnable() {
  // The subscribed trigger is remembered apart from detectTrigger, so OnDisable unsubscribes from
  // the same one even if the field was reassigned meanwhile.
  listenedTrigger_ = detectTrigger;
  if (listenedTrigger_) listenedTrigger_->OnTrigger.Add(this, &FighterController::OnCharacterTrigger);
}

void FighterController::OnDisable() {
  if (listenedTrigger_) listenedTrigger_->OnTrigger.Remove(this, &FighterController::OnCharacterTrigger);
  listenedTrigger_.Reset();
  ClearTargets();
}

bool FighterController::IsFriendly() const { return damageable && damageable->IsFriendly(); }

void FighterController::SetDetectionAndRange(float detect, float range) {
  // With detect 4 and range 6 both sensors get 6; with the defaults 12 and 6 each gets its own
  // value.
  if (detectTrigger) detectTrigger->SetRadius(std::max(detect, range));
  if (rangeTrigger) rangeTrigger->SetRadius(range);
}

void FighterController::RestoreDetectionAndRange() { SetDetectionAndRange(detectRadius, rangeRadius); }

bool FighterController::IsValidTarget(const DamageableController* target) const {
  return CombatTargets::IsValidTarget(target, damageable.get());
}

bool FighterController::IsFacingTarget(const DamageableController* target, float maxAngle) const {
  if (!target || !animation) return false;
  const engine::Transform* model = animation->transform().parent();
  if (!model) model = &animation->transform();
  const engine::Vector3 to = target->transform().position() - model->position();
  // A target exactly at the model's position gives no direction to look along, so it counts as not
  // faced.
  if (to.sqrMagnitude() == 0) return false;
  const engine::Quaternion look = engine::Quaternion::LookRotation(to, engine::Vector3::up());
  // A quaternion and its negative are the same rotation, so the sign of the dot is dropped. The
  // angle between the two rotations is twice the arc cosine: a dot of 0.966 gives about 30
  // degrees. Very near 1 the angle snaps to 0, which still fails a maxAngle of 0 because the
  // comparison is strict.
  const float dot = std::fabs(engine::Quaternion::Dot(model->rotation(), look));
  const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * 57.29578f;
  return angle < maxAngle;
}

bool FighterController::HasVisibleTarget() const { return IsValidTarget(currentVisibleTarget.get()); }

bool FighterController::NextVisibleTarget() {
  // Only a copy is filtered: an entry that is invalid now stays listed and subscribed, and can be
  // chosen again once it is valid.
  CombatTargets::Targets valid;
  for (const auto& t : visibleTargets)
    if (IsValidTarget(t.get())) valid.push_back(t);
  if (valid.empty()) {
    currentVisibleTarget.Reset();
    return false;
  }
  CombatTargets::SortByPriorityAndDistance(valid, transform().position());
  currentVisibleTarget = valid.front();
  return true;
}

bool FighterController::SetTarget(DamageableController* target) {
  // An invalid target leaves the earlier choice in place.
  if (!IsValidTarget(target)) return false;
  currentVisibleTarget = target;
  return true;
}

bool FighterController::SetTarget(PlayerController* player) { return SetTarget(player ? player->damageable() : nullptr); }

void FighterController::ClearTarget() {
  // The damage handler belongs to the visible list, which RemoveTarget keeps.
  currentVisibleTarget.Reset();
}

void FighterController::ClearTargets() {
  engine::DropDead(visibleTargets);
  // RemoveTarget erases from visibleTargets, so the loop walks a copy.
  const CombatTargets::Targets targets = visibleTargets;
  for (const auto& t : targets) RemoveTarget(t.get());
  visibleTargets.clear();
  currentVisibleTarget.Reset();
}

bool FighterController::Attack() { return attack && attack->Attack(); }
DamageableController* FighterController::NextTarget() const { return attack ? attack->NextTarget() : nullptr; }
bool FighterController::CanAttack() const { return attack && attack->CanAttack(); }
bool FighterController::CanAttack(const DamageableController* target) const {
  return IsValidTarget(target) && attack && attack->CanAttack(target);
}

void FighterController::AddTarget(DamageableController* target) {
  // One entry per target means one OnDamage subscription, which the single Remove in RemoveTarget
  // ends.
  if (!target || CombatTargets::Contains(visibleTargets, target)) return;
  visibleTargets.emplace_back(target);
  target->OnDamage.Add(this, &FighterController::Target_OnDamage);
}

void FighterController::RemoveTarget(DamageableController* target) {
  // A target chosen through SetTarget without being listed is left alone here; the next Update
  // chooses anew.
  if (!target || !CombatTargets::Contains(visibleTargets, target)) return;
  target->OnDamage.Remove(this, &FighterController::Target_OnDamage);
  CombatTargets::Erase(visibleTargets, target);
  if (currentVisibleTarget.get() == target) ClearTarget();
}

void FighterController::OnCharacterTrigger(engine::Object*, const CharacterTriggerEventArgs& e) {
  if (e.triggerType != CharacterTriggerType::Detect) return;
  DamageableController* d = bodies_.Of(e.other.get());
  if (!d) return;
  // An exit always counts (see AttackController): a target hidden inside
  // leaves the list and comes back only with a new enter report.
  if (e.eventType == TriggerEventType::Exit) RemoveTarget(d);
  else if (IsValidTarget(d)) AddTarget(d);
}

void FighterController::Target_OnDamage(engine::Object* sender, const engine::EventArgs&) {
  auto* d = dynamic_cast<DamageableController*>(sender);
  // Zero health removes the target at once, so currentVisibleTarget does not hold it until the
  // next Update.
  if (d && d->CurrentHealth() == 0) RemoveTarget(d);
}

void FighterController::Update() {
  engine::DropDead(visibleTargets);
  NextVisibleTarget();
}

static engine::TypeRegistration<FighterController> registration("FighterController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("animation", &FighterController::animation);
  t.Field("detectTrigger", &FighterController::detectTrigger);
  t.Field("rangeTrigger", &FighterController::rangeTrigger);
  t.Field("attack", &FighterController::attack);
  t.Field("detectRadius", &FighterController::detectRadius);
  t.Field("rangeRadius", &FighterController::rangeRadius);
  t.Method("Attack", &FighterController::Attack);
  t.Method("RestoreDetectionAndRange", &FighterController::RestoreDetectionAndRange);
});
