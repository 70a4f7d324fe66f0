#pragma once
// Turns an obstacle's bar about its own vertical axis, so a runner must pass
// beside it or through the gap between sweeps. The angle is kept as a number
// and the rotation rebuilt from the rest pose each frame: multiplying small
// turns onto the rotation would let the bar tilt off level over a long level.
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"

class ObstacleSpinner : public engine::Behaviour {
 public:
  // Degrees per second of game time; below 0 turns the other way.
  float degreesPerSecond = 120;

  void Awake() override;
  void Update() override;

  float Angle() const { return angle_; }

 private:
  engine::Quaternion rest_ = engine::Quaternion::identity();
  float angle_ = 0;
};
