#pragma once
// Health gone: motors off, the "Dead" animation, the ragdoll thrown up in the
// model's place, and the end game lost (once: the state is never left).
#include "game/characters/PlayerBaseState.h"

class PlayerDieState : public PlayerBaseState {
 public:
  void EnterState() override;
};
