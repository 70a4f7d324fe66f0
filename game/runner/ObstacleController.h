#pragma once
// Something on the road that costs the runner power when it runs into it
// (or all of it), optionally with a blocker that swallows shots. One pass
// costs `damage` once: the interaction runs on until the actor leaves.
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionController.h"

class ProjectileBlocker;

class ObstacleController : public InteractionController {
 public:
  float damage = 1;
  bool instaKill = false;
  bool useBlocker = false;
  engine::Ref<ProjectileBlocker> blocker;

  void Start() override;
  void OnInteractionBegin() override;
  virtual void ApplyEffect();
  virtual void ReducePower();
};
