/*
 * Implements the Vector2 operations that need square roots, trigonometry or spring state.
 * SmoothDamp limits its pull through ClampMagnitude and keeps its state in the caller's velocity,
 * so the same variable must be passed on each step.
 */
#include "engine/math/Vector2.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  Vector2 diff = target - current;
  float sqrDist = diff.sqrMagnitude();
  // The zero test also guards the division below. A negative delta skips the arrival test and
  // moves away from target.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  float sqrMag = v.sqrMagnitude();
  // For (3, 4) and maxLength 2, 25 > 4, so the scale is 2 / 5 and the result (1.2, 1.6).
  if (sqrMag > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrMag));
  return v;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float decay = Mathf::SpringDecay(omega * deltaTime);

  Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector2 clampedTarget = current - change;

  Vector2 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector2 output = clampedTarget + (change + temp) * decay;

  // A positive dot product means output lies beyond target as seen from current.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
