#pragma once
// An animation controller that makes its own override controller over the
// animator's controller on creation, so attack clips can be replaced. It
// runs before ordinary components (order -1): they may replace a clip in
// their own creation step.
#include "game/characters/CharacterAnimationControllerBase.h"

class CharacterAnimationController : public CharacterAnimationControllerBase {
 public:
  void Awake() override;
};
