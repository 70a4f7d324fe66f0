/*
 * Reduces a sphere to one world-space radius, which the shape key, the bounds and the
 * closest-point query all use, so the three agree on its size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"

namespace engine {

float SphereCollider::worldRadius() const {
  Vector3 s = transform().lossyScale();
  // Absolute values let mirrored objects work: scale (1, -3, 2) gives 3, so a radius of 0.5
  // becomes 1.5.
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return Repaired(radius, "radius") * k;
}

unsigned long long SphereCollider::ShapeKey() const { return shape_math::Mix(2, worldRadius()); }

Bounds SphereCollider::LocalBounds() const { return Bounds(Vector3::zero(), Vector3::one() * (2 * worldRadius())); }

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
  Vector3 c;
  Quaternion q;
  ShapePose(c, q);
  // A capsule whose two ends coincide is a sphere, and the segment helper accepts ends that are
  // equal.
  return shape_math::ClosestOnCapsule(position, c, c, worldRadius());
}

static TypeRegistration<SphereCollider> registration("SphereCollider", [](auto& t) {
  t.template Base<Collider>();
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius);
});

}  // namespace engine
