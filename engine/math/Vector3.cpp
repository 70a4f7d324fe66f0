/*
 * Implements the Vector3 operations that need projection, angles or spring state. ProjectOnPlane
 * and SignedAngle build on Project and Angle, and SmoothDamp on ClampMagnitude. Apart from
 * SmoothDamp, which updates the caller's velocity, the functions depend only on their arguments.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 diff = target - current;
  float sqrDist = diff.sqrMagnitude();
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqrMag = onNormal.sqrMagnitude();
  if (sqrMag < 1e-12f) return zero();
  // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) on (2, 0, 0) gives 6
  // / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

// With a near-zero normal Project returns zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // Only the sign of the dot product is used, so the length of axis does not scale the angle.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrMag));
  return v;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float decay = Mathf::SpringDecay(omega * deltaTime);

  // Caps the gap the spring sees: maxSpeed 10 and smoothTime 0.5 allow at most 5 units.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 clampedTarget = current - change;

  Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  // temp holds the old velocity's contribution, so it must be computed before this overwrite.
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;

  // Landing past the target would make the spring swing back; stop on it.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
