#pragma once
// An enemy fighter of the end game: waits until the end game runs, then goes
// for the target its fighter chose and attacks whenever its attack can, and
// falls when its health is gone. Those still standing when the end game is
// lost cheer ("Win").
#include "engine/scene/Ref.h"
#include "game/characters/FightingCharacterController.h"

class GameManager;

class EnemyFighterController : public FightingCharacterController {
 public:
  // Stops this far from the point it strikes at (melee fighters walk up to
  // their target; ranged ones with a long reach stand).
  float stoppingDistance = 0.8f;

  void Start() override;
  void OnDestroy() override;
  void Cheer();

 protected:
  // Without anyone in sight it stands, end game or not.
  bool HasAFight() const override;
  void EnterIdleState() override;
  void EnterAttackState() override;
  void EnterDieState() override;

 private:
  engine::Ref<GameManager> game_;
};
