#pragma once
// An enemy fighter of the end game: waits until the end game runs, then goes
// for the target its fighter chose and attacks whenever its attack can, and
// falls when its health is gone.
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterController.h"

class DamageableController;
class FighterController;

class EnemyFighterController : public AICharacterController {
 public:
  // Stops this far from the point it strikes at (melee fighters walk up to
  // their target; ranged ones with a long reach stand).
  float stoppingDistance = 0.8f;

  DamageableController* damageable() const { return damageable_.get(); }
  FighterController* fighter() const { return fighter_.get(); }
  bool IsAlive() const override;

  void Awake() override;
  void Start() override;

 protected:
  void NextState() override;

 private:
  engine::Ref<DamageableController> damageable_;
  engine::Ref<FighterController> fighter_;
};
