#pragma once
// A capsule around `center`: total length `height` (caps included) along
// `direction`, `radius` across. The length never drops below the diameter.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEnums.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleDirection direction = CapsuleDirection::Y;

  ColliderShape shapeKind() const override { return ColliderShape::Capsule; }
  const char* kindName() const override { return "CapsuleCollider"; }
  Vector3 ClosestPoint(const Vector3& position) const override;
  Vector3 centerOffset() const override { return center; }
  unsigned long long ShapeKey() const override;
  float worldRadius() const;
  // Distance between the two cap centres, in world units.
  float worldSegmentLength() const;

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
