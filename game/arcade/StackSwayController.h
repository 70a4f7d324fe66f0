#pragma once
// Makes a carried column sway: the pole base it sits on leans against the
// carrier's acceleration (outward in a turn, back when it sets off, forward
// when it stops) and springs back upright. Put it on the pole base, a child
// of the stack container, with the pole tip as its child.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class StackSwayController : public engine::Behaviour {
 public:
  // Degrees of lean per m/s² of acceleration, and the most it leans.
  float leanPerAcceleration = 2.5f;
  float maxLean = 28;
  // The spring that carries the lean: how hard it pulls and how fast it settles.
  float stiffness = 40;
  float damping = 9;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 lastPosition;
  engine::Vector3 lastVelocity;
  // The top's horizontal offset (world) and its rate, per unit of height.
  engine::Vector3 lean;
  engine::Vector3 leanVelocity;
};
