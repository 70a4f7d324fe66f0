/*
 * Builds planes from a normal or three points and intersects rays with them by solving for the
 * distance along the ray.
 */
#include "engine/math/Plane.h"

#include <cmath>

namespace engine {

// distance reads the normal member after it is normalized, so normal must stay declared first.
Plane::Plane(const Vector3& normal_, const Vector3& point)
    : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float denom = Vector3::Dot(ray.direction, normal);
  float num = -GetDistanceToPoint(ray.origin);
  if (std::fabs(denom) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  enter = num / denom;
  return enter > 0.0f;
}

}  // namespace engine
