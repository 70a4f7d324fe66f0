#pragma once
// No end game or no one to fight: stands and keeps its heading.
#include "game/characters/AICharacterBaseState.h"

class EnemyFighterIdleState : public AICharacterBaseState {
 public:
  void EnterState() override;
};
