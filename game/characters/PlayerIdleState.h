#pragma once
// Before the end game (and whenever it is not running): keeps its heading.
#include "game/characters/PlayerBaseState.h"

class PlayerIdleState : public PlayerBaseState {
 public:
  void EnterState() override;
};
