#pragma once
// Keeps a camera at the offset it starts with from the point it follows (a
// CameraTarget, which moves on physics steps), eased by a critically damped
// spring: frames and physics steps do not line up, so a camera fixed to the
// point would judder; eased, it glides a little behind and never overshoots.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class CameraFollow : public engine::Behaviour {
 public:
  // The followed point; the parent when none is set.
  engine::Ref<engine::Transform> target;
  // About the time the camera takes to catch up with a move, in seconds of
  // game time (a paused game holds the view).
  float smoothTime = 0.15f;

  // Puts the camera at its offset from the point at once (a new level, a cut).
  void Snap();

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 offset_;
  engine::Vector3 point_;
  engine::Vector3 velocity_;
  bool started_ = false;
};
