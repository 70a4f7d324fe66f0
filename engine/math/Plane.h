#pragma once
// Infinite plane: points p with Dot(normal, p) + distance == 0. The normal
// side is "positive".
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  Plane() = default;
  Plane(const Vector3& normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
  Plane(const Vector3& normal_, const Vector3& point);
  // Through three points, normal following their winding (left-handed).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  // Distance along the ray to the plane. False when parallel or behind; enter
  // is then the (possibly negative) signed distance, or 0 when parallel.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
