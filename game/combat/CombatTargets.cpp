/*
 * Decides who may be attacked and in what order, and finds the health that belongs to a collider.
 * The list helpers change or search the caller's list and compare by object identity. BodyLookup
 * puts a cache in front of the hierarchy walk in DamageableOf.
 */
#include "game/combat/CombatTargets.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"

bool CombatTargets::IsValidTarget(const DamageableController* target, const DamageableController* own) {
  if (!target || !target->alive() || !target->sceneObject().activeInHierarchy()) return false;
  if (target->CurrentHealth() == 0 || !target->IsTarget()) return false;
  // Sides are compared with each other: two unfriendly fighters are no targets for one another.
  return !own || target->IsFriendly() != own->IsFriendly();
}

void CombatTargets::SortByPriorityAndDistance(Targets& targets, const engine::Vector3& from) {
  // Must come first, because the comparison below dereferences both entries unchecked.
  engine::DropDead(targets);
  std::stable_sort(targets.begin(), targets.end(), [&from](const auto& a, const auto& b) {
    // Priority 2 at distance 10 goes before priority 1 at distance 3; distance decides only
    // between equal priorities.
    if (a->Priority() != b->Priority()) return a->Priority() > b->Priority();
    return (a->transform().position() - from).sqrMagnitude() < (b->transform().position() - from).sqrMagnitude();
  });
}

DamageableController* CombatTargets::DamageableOf(const engine::Collider* collider) {
  return collider ? collider->GetComponentInParent<DamageableController>(true) : nullptr;
}

bool CombatTargets::Contains(const Targets& targets, const DamageableController* target) {
  return std::any_of(targets.begin(), targets.end(), [target](const auto& t) { return t.get() == target; });
}

void CombatTargets::Erase(Targets& targets, const DamageableController* target) {
  std::erase_if(targets, [target](const auto& t) { return t.get() == target; });
}

DamageableController* BodyLookup::Of(const engine::Collider* collider) {
  if (!collider) return nullptr;
  for (const Entry& e : entries_)
    if (e.collider.get() == collider) return e.damageable.get();
  // Entries of colliders that are gone are dropped before the list grows.
  std::erase_if(entries_, [](const Entry& e) { return !e.collider; });
  DamageableController* d = CombatTargets::DamageableOf(collider);
  // A collider without a health is remembered too, with null, so its walk is not repeated either.
  entries_.push_back({const_cast<engine::Collider*>(collider), d});
  return d;
}
