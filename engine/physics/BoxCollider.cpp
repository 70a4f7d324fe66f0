/*
 * Measures a box in world units for the physics code: size, shape key, bounds and nearest point
 * are all built on worldHalfExtents, so they agree on scale.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 BoxCollider::worldHalfExtents() const {
  Vector3 s = transform().lossyScale();
  Vector3 sz(Repaired(size.x, "size.x"), Repaired(size.y, "size.y"), Repaired(size.z, "size.z"));
  return Vector3(std::fabs(sz.x * s.x), std::fabs(sz.y * s.y), std::fabs(sz.z * s.z)) * 0.5f;
}

// The leading 1 sets boxes apart from capsules, which start at 3 plus their direction, and
// characters, which start at 7.
unsigned long long BoxCollider::ShapeKey() const {
  Vector3 h = worldHalfExtents();
  return shape_math::Mix(shape_math::Mix(shape_math::Mix(1, h.x), h.y), h.z);
}

Bounds BoxCollider::LocalBounds() const { return Bounds(Vector3::zero(), worldHalfExtents() * 2.0f); }

// Scale is already in the half extents, so only position and rotation are undone; a point inside
// comes back unchanged.
Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  Vector3 h = worldHalfExtents();
  Vector3 local = Quaternion::Inverse(q) * (position - p);
  local = Vector3(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z));
  return p + q * local;
}

static TypeRegistration<BoxCollider> registration("BoxCollider", [](auto& t) {
  t.template Base<Collider>();
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
});

}  // namespace engine
