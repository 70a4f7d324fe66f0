#pragma once
// A box of `size` around `center` (object space).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

  ColliderShape shapeKind() const override { return ColliderShape::Box; }
  const char* kindName() const override { return "BoxCollider"; }
  Vector3 ClosestPoint(const Vector3& position) const override;
  Vector3 centerOffset() const override { return center; }
  FieldBytes ShapeFields() const override {
    const auto* begin = reinterpret_cast<const unsigned char*>(&center);
    return {begin, static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&size + 1) - begin)};
  }
  unsigned long long ShapeKey() const override;
  // Half the size scaled by the object's world scale, never negative.
  Vector3 worldHalfExtents() const;

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
