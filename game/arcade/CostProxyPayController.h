#pragma once
// The pay pad of a cost point: while the player stands on it, every step
// pays a growing whole portion, from `minSpend` at the slowest pace toward
// `maxSpend` at full speed.
#include "engine/scene/Ref.h"
#include "game/arcade/CostProxyController.h"
#include "game/arcade/StepInteractionController.h"

class CostProxyPayController : public StepInteractionController {
 public:
  float minSpend = 1;
  float maxSpend = 100;

  float CurrentStepAmount() const;
  CostProxyController* Accumulator() const { return accumulator.get(); }

  void Awake() override;
  void OnInteractionBegin() override;
  void OnInteractionEnd() override;
  bool CanStepInteraction() override;
  void OnStepInteraction() override;

 private:
  void OnAccumulatorComplete(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<CostProxyController> accumulator;
  engine::Ref<CostProxyController> subscribed;
};
