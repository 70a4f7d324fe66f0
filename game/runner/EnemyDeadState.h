#pragma once
// The enemy falls: its ragdoll (when it has one) takes the figure's place and
// pose and flies off, it stops, and OnDeath is raised. The machine stays here
// for good.
#include "game/runner/EnemyBaseState.h"

class EnemyDeadState : public EnemyBaseState {
 public:
  void EnterState() override;
};
