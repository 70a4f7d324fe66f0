#pragma once
// A shot: flies straight along the world z axis for the current range at
// `speed` and shrinks away over the last 0.3 s of its flight. A shot that
// cannot fly (no speed, or a range that is not a number) only shrinks, so
// no projectile ever lives longer than its flight or 0.3 s.
#include "engine/scene/Behaviour.h"

class RunnerProjectileController : public engine::Behaviour {
 public:
  static constexpr float kShrinkTime = 0.3f;

  // World units per second.
  float speed = 5;

  void Start() override;
  virtual void AnimateBullet();
};
