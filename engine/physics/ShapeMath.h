#pragma once
// Closest-point helpers shared by the collider shapes.
#include "engine/math/Vector3.h"

namespace engine::shape_math {

// The point of segment [a, b] nearest to p.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
// The point of the solid capsule (segment [a, b], radius r) nearest to p.
Vector3 ClosestOnCapsule(const Vector3& p, const Vector3& a, const Vector3& b, float r);
// The point of triangle abc nearest to p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
// A number that changes with any of the values (for shape change checks).
unsigned long long Mix(unsigned long long seed, float v);

}  // namespace engine::shape_math
