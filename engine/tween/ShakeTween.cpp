/*
 * Turns a shake into a path of offsets that begins and ends at zero. Startup records the local
 * position and rotation and draws the random points; Apply then blends between two neighbouring
 * points and adds the result to the recorded value, so nothing builds up from frame to frame.
 */
#include "engine/tween/ShakeTween.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace engine {

ShakeTween::ShakeTween(Transform& transform, Kind kind, float duration, const Vector3& strength, int vibrato,
                       float randomness, bool fadeOut)
    : Tween(duration), transform_(&transform), kind_(kind), strength_(strength), vibrato_(vibrato),
      randomness_(randomness), fadeOut_(fadeOut) {
  // Swings should not bunch up at the start, as the default out-quad would make them.
  ease_ = Ease::Linear;
  SetTarget(&transform);
}

void ShakeTween::Startup() {
  startPosition_ = transform_->localPosition();
  startRotation_ = transform_->localRotation();
  // Held to what a shake can show: more swings than this are a blur.
  constexpr int kMostSwings = 10000;
  // A vibrato of 10 over 0.5 seconds gives 5 swings. With the zero at each end that makes 7 points
  // and 6 segments.
  int swings = Mathf::ClampToInt(std::round(static_cast<double>(vibrato_) * duration_));
  if (swings < 2) swings = 2;
  if (swings > kMostSwings) swings = kMostSwings;
  const float spread = (randomness_ < 0 ? 0 : (randomness_ > 180 ? 180 : randomness_)) / 180.0f;
  points_.clear();
  points_.push_back(Vector3::zero());
  for (int i = 0; i < swings; ++i) {
    // With 5 swings the fade runs 1, 0.8, 0.6, 0.4, 0.2.
    const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    Vector3 p;
    for (int a = 0; a < 3; ++a) p[a] = strength_[a] * sign * fade * (1.0f - spread * Random::value());
    points_.push_back(p);
  }
  points_.push_back(Vector3::zero());
}

void ShakeTween::Apply(float e, int) {
  if (points_.size() < 2) return;
  const float segments = static_cast<float>(points_.size() - 1);
  float x = e * segments;
  if (x < 0) x = 0;
  if (x > segments) x = segments;
  std::size_t i = static_cast<std::size_t>(x);
  // At e = 1 the index would be the last point, which has no successor. One step back makes the
  // blend factor 1, which lands on the closing zero.
  if (i >= points_.size() - 1) i = points_.size() - 2;
  const Vector3 offset = Vector3::LerpUnclamped(points_[i], points_[i + 1], x - static_cast<float>(i));
  if (kind_ == Kind::Position) transform_->SetLocalPosition(startPosition_ + offset);
  else transform_->SetLocalRotation(startRotation_ * Quaternion::Euler(offset));
}

}  // namespace engine
