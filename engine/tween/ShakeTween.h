#pragma once
// Shakes a transform's local position or rotation around the value it had
// at the start: `vibrato` swings per second, each up to `strength` on each
// axis (rotation strength in degrees), back at the start value at the end.
// Randomness (0..180) shortens swings at random; fadeOut shrinks them
// towards the end. Each loop repeats the same swings.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class ShakeTween : public Tween {
 public:
  enum class Kind { Position, Rotation };
  ShakeTween(Transform& transform, Kind kind, float duration, const Vector3& strength, int vibrato, float randomness,
             bool fadeOut);
  const std::vector<Vector3>& waypoints() const { return points_; }

 protected:
  void Startup() override;
  void Apply(float e, int loop) override;

 private:
  Transform* transform_;
  Kind kind_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Vector3 startPosition_;
  Quaternion startRotation_;
  std::vector<Vector3> points_;
};

}  // namespace engine
