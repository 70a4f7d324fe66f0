#pragma once
// Holds the animator of a small animated piece (a rubber band); when none
// is set, the one on its own object is taken.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

class AnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void Start() override { TakeAnimator(); }

 protected:
  virtual void TakeAnimator();
};
