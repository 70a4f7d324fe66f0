#pragma once
// The enemy goes for the runner: walks up to it, stands still while its
// attack plays, and keeps facing it.
#include "game/runner/EnemyBaseState.h"

class EnemyAttackState : public EnemyBaseState {
 public:
  void UpdateState() override;
  // An attack cut short (the enemy walked off or died) never raises its end,
  // so the attack flag is dropped here or the enemy would stand forever.
  void ExitState() override;
};
