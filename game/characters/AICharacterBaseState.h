#pragma once
// Base of every AI character's states: finds the character on its own scene
// object and keeps two working values for derived states.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/State.h"

class AICharacterController;

class AICharacterBaseState : public State {
 public:
  void Awake() override;
  void EnterState() override { State::EnterState(); }
  void UpdateState() override { State::UpdateState(); }
  void ExitState() override { State::ExitState(); }

  AICharacterController* Character() const { return character.get(); }

 protected:
  engine::Ref<AICharacterController> character;
  engine::Vector3 destination;
  engine::Vector3 direction;
};
