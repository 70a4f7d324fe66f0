#pragma once
// A gate across the road: the runner passing through it applies its effect
// once, paid for when it has a price, and disables every gate of its
// segment. Shots into its value part raise its value.
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionController.h"
#include "game/idle/CurrencyAmount.h"

namespace engine {
class Animator;
}
class SegmentController;

class GateController : public InteractionController {
 public:
  float value = 0;
  // A price without a currency makes the gate free.
  IdleFramework::CurrencyAmount amount;
  engine::Ref<SegmentController> segmentController;
  engine::Ref<engine::Animator> animator;
  bool gateEnabled = true;

  void Start() override;
  void OnInteractionBegin() override;

  virtual bool TryPayGate();
  virtual void ApplyEffect();
  virtual void IncreaseValue(float v);

  void DisableGate() { gateEnabled = false; }

 protected:
  void SetTrigger(const char* name);
};
