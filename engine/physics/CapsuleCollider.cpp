/*
 * Measures a capsule in world units. Radius and segment length are derived from the object's scale
 * and the chosen axis, and the key, bounds and nearest point are built from those two values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// World scale along the capsule's axis and across it.
void AxisScales(const Vector3& s, CapsuleDirection d, float& along, float& across) {
  // The direction doubles as an index into the scales. With index 1 and scale (2, 3, -4), along is
  // 3 and across is max(4, 2) = 4, so the section stays round under uneven scale.
  float a[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  int i = static_cast<int>(d);
  along = a[i];
  across = std::max(a[(i + 1) % 3], a[(i + 2) % 3]);
}
Vector3 Axis(CapsuleDirection d) {
  return d == CapsuleDirection::X ? Vector3::right() : d == CapsuleDirection::Z ? Vector3::forward() : Vector3::up();
}
}  // namespace

float CapsuleCollider::worldRadius() const {
  float along, across;
  AxisScales(transform().lossyScale(), direction, along, across);
  return Repaired(radius, "radius") * across;
}

// Height includes both caps, so the diameter comes off: height 2 and radius 0.5 at scale 1 leave
// 1. A height below the diameter gives 0, which is a sphere.
float CapsuleCollider::worldSegmentLength() const {
  float along, across;
  AxisScales(transform().lossyScale(), direction, along, across);
  float h = Repaired(height, "height") * along;
  return std::max(0.0f, h - 2 * worldRadius());
}

unsigned long long CapsuleCollider::ShapeKey() const {
  return shape_math::Mix(shape_math::Mix(3 + static_cast<int>(direction), worldRadius()), worldSegmentLength());
}

// A cube of the diameter, stretched along the axis by the segment: radius 0.5 and segment 1 along
// Y give (1, 2, 1).
Bounds CapsuleCollider::LocalBounds() const {
  float r = worldRadius();
  Vector3 size = Vector3::one() * (2 * r) + Axis(direction) * worldSegmentLength();
  return Bounds(Vector3::zero(), size);
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
  Vector3 c;
  Quaternion q;
  ShapePose(c, q);
  Vector3 half = q * Axis(direction) * (worldSegmentLength() * 0.5f);
  return shape_math::ClosestOnCapsule(position, c - half, c + half, worldRadius());
}

static EnumRegistration<CapsuleDirection> directionEnum("CapsuleDirection", {{"X", CapsuleDirection::X},
                                                                             {"Y", CapsuleDirection::Y},
                                                                             {"Z", CapsuleDirection::Z}});

static TypeRegistration<CapsuleCollider> registration("CapsuleCollider", [](auto& t) {
  t.template Base<Collider>();
  t.Field("center", &CapsuleCollider::center);
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
});

}  // namespace engine
