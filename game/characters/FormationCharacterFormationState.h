#pragma once
// A formation member's state: walk to the place the formation gives, and
// once within a unit of it stop and face the formation's way. Needs a motor
// that takes destinations (the navigation motor).
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterBaseState.h"

class FormationCharacterController;

class FormationCharacterFormationState : public AICharacterBaseState {
 public:
  void Awake() override;
  void UpdateState() override;
  void ExitState() override;

 protected:
  engine::Ref<FormationCharacterController> formation;
};
