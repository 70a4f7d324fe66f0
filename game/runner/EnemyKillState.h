#pragma once
// The enemy's finishing move: it stands and plays "Kill". No rule of the
// enemy enters it; derived enemies may.
#include "game/runner/EnemyBaseState.h"

class EnemyKillState : public EnemyBaseState {
 public:
  void EnterState() override;
};
