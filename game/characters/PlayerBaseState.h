#pragma once
// Base of the end-game player character's states.
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterBaseState.h"

class PlayerController;

class PlayerBaseState : public AICharacterBaseState {
 public:
  void Awake() override;

 protected:
  engine::Ref<PlayerController> player;
};
