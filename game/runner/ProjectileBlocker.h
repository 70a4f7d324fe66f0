#pragma once
// A wall that swallows the runner's shots: the projectile that enters it is destroyed.
#include "game/arcade/InteractionController.h"

class ProjectileBlocker : public InteractionController {
 public:
  void OnInteractionBegin() override;
};
