#pragma once
// Base of components that act when a button is clicked: Execute is added to
// the button's click listeners while this component is enabled.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class ButtonAction : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;

  virtual void Execute() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
