#pragma once
// The enemy waits where it stands, facing where it faced.
#include "game/runner/EnemyBaseState.h"

class EnemyIdleState : public EnemyBaseState {
 public:
  void EnterState() override;
  void ExitState() override;
};
