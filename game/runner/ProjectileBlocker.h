#pragma once
// A wall that swallows the runner's shots: a projectile that enters it is
// destroyed; anything else passes untouched.
#include "game/arcade/InteractionController.h"

class ProjectileBlocker : public InteractionController {
 public:
  void OnInteractionBegin() override;
};
