#pragma once
// What the end game's fighting characters share, the player's and the
// enemies': a health and a fighter on the same scene object, life that ends
// with the health, and one choice of state every frame: fall once the health
// is gone, fight while the end game runs and there is a fight to be had,
// otherwise stand. Each kind brings its own three states.
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterController.h"

class DamageableController;
class FighterController;

class FightingCharacterController : public AICharacterController {
 public:
  DamageableController* damageable() const { return damageable_.get(); }
  FighterController* fighter() const { return fighter_.get(); }
  bool IsAlive() const override;

  void Awake() override;
  void Start() override;

 protected:
  void NextState() override;
  // Asked only while alive and the end game runs.
  virtual bool HasAFight() const { return true; }
  virtual void EnterIdleState() = 0;
  virtual void EnterAttackState() = 0;
  virtual void EnterDieState() = 0;

 private:
  engine::Ref<DamageableController> damageable_;
  engine::Ref<FighterController> fighter_;
};
