/*
 * Scalar helpers that build on each other: Repeat does the wrapping for PingPong and DeltaAngle,
 * and the other angle functions work from DeltaAngle's shortest signed turn. The spring keeps its
 * state in the caller's velocity.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
  // floor rounds down, so negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330. Clamp
  // catches rounding just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For PingPong(5, 3), Repeat leaves 5 within 6, and 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // 350 to 10 wraps -340 to 20; 10 to 350 gives 340, which becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: 355 towards 20 by 10 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::RoundToInt(float f) {
  // Independent of the floating-point rounding mode, unlike lrint.
  float r = std::round(f);
  // std::round sends 2.5 to 3; halving, rounding 1.25 to 1 and doubling gives the even 2.
  if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
  return ClampToInt(r);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  // Keeps omega finite when smoothTime is 0 or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float decay = SpringDecay(omega * deltaTime);

  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the gap limits the speed; with an infinite maxSpeed the clamp changes nothing.
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Landing past the target would make the spring swing back; stop on it.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // Cleared too, or the next call would carry on past the target.
    velocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
