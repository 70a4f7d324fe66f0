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
  FieldBytes ShapeFields() const override {
    const auto* begin = reinterpret_cast<const unsigned char*>(&center);
    return {begin, static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&direction + 1) - begin)};
  }
  unsigned long long ShapeKey() const override;
  float worldRadius() const;
  // Distance between the two cap centres, in world units.
  float worldSegmentLength() const;

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
