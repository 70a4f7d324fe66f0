#pragma once
// The shootable part of a gate: each projectile that enters it raises the
// gate's value by valueToIncrease.
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionController.h"

class GateController;

class GateValueController : public InteractionController {
 public:
  float valueToIncrease = 0;
  engine::Ref<GateController> gate;

  float ValueToIncrease() const { return valueToIncrease; }

  void Start() override;
  InteractionController* GetInstance() override;
  void OnInteractionBegin() override;
};
