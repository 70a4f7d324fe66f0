#pragma once
// Health gone: motors off, the "Dead" animation, then the body falls: as a
// ragdoll when the model has one, otherwise it tips over.
#include "game/characters/AICharacterBaseState.h"

class EnemyFighterDieState : public AICharacterBaseState {
 public:
  void EnterState() override;
};
