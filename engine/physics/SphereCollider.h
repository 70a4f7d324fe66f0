#pragma once
// A sphere of `radius` around `center`; the radius scales with the largest
// axis of the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  ColliderShape shapeKind() const override { return ColliderShape::Sphere; }
  const char* kindName() const override { return "SphereCollider"; }
  Vector3 ClosestPoint(const Vector3& position) const override;
  Vector3 centerOffset() const override { return center; }
  FieldBytes ShapeFields() const override {
    const auto* begin = reinterpret_cast<const unsigned char*>(&center);
    return {begin, static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&radius + 1) - begin)};
  }
  unsigned long long ShapeKey() const override;
  float worldRadius() const;

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
