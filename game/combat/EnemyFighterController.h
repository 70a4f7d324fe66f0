#pragma once
// An enemy fighter of the end game: waits until the end game runs, then goes
// for the target its fighter chose and attacks whenever its attack can, and
// falls when its health is gone.
#include "game/characters/FightingCharacterController.h"

class EnemyFighterController : public FightingCharacterController {
 public:
  // Stops this far from the point it strikes at (melee fighters walk up to
  // their target; ranged ones with a long reach stand).
  float stoppingDistance = 0.8f;

 protected:
  // Without anyone in sight it stands, end game or not.
  bool HasAFight() const override;
  void EnterIdleState() override;
  void EnterAttackState() override;
  void EnterDieState() override;
};
