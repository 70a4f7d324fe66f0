#pragma once
// The fruit's trigger: a rubber band that reaches a fruit still needing
// bands is wrapped around it; other shots are swallowed; shots at a full
// fruit and anything that is not a shot (the runner) are left alone.
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionController.h"

class FruitController;

class FruitInteractionController : public InteractionController {
 public:
  engine::Ref<FruitController> fruitController;

  void Start() override;
  void OnInteractionBegin() override;
  void OnInteractionEnd() override;
};
