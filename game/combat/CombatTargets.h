#pragma once
// The target rules the attacks and the fighters share.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}
class DamageableController;

class CombatTargets {
 public:
  using Targets = std::vector<engine::Ref<DamageableController>>;

  // Exists, shown, alive, pickable and of the other side than `own` (any
  // side when there is no own health).
  static bool IsValidTarget(const DamageableController* target, const DamageableController* own);
  // Higher priority first, then the nearer to `from`; ties keep their order.
  static void SortByPriorityAndDistance(Targets& targets, const engine::Vector3& from);
  // The health on the collider's object or its nearest ancestor with one.
  static DamageableController* DamageableOf(const engine::Collider* collider);
  static bool Contains(const Targets& targets, const DamageableController* target);
  static void Erase(Targets& targets, const DamageableController* target);
};

// DamageableOf remembered per collider: a sensor repeats its report for
// every body inside at every physics step, and the walk up the hierarchy is
// the dearest part of handling one.
class BodyLookup {
 public:
  DamageableController* Of(const engine::Collider* collider);

 private:
  struct Entry {
    engine::Ref<engine::Collider> collider;
    engine::Ref<DamageableController> damageable;
  };
  std::vector<Entry> entries_;
};
