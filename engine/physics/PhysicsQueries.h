#pragma once
// The queries room of the physics world: ray casts and overlap tests
// against the colliders where the last step (or their registration, or a
// SyncTransforms) put them. Included only by the physics sources.
#include <span>
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class PhysicsQueries {
 public:
  explicit PhysicsQueries(BulletWorld& bullet) : bullet_(bullet) {}

  // Whether queries that leave it to the world see triggers.
  bool hitTriggers = true;

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all,
               const Collider* only);
  int OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                    std::span<Collider*> results, std::vector<Collider*>* all);
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                 QueryTriggerInteraction triggers, std::span<Collider*> results, std::vector<Collider*>* all);

 private:
  bool Triggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && hitTriggers);
  }
  BulletWorld& bullet_;
};

}  // namespace engine
