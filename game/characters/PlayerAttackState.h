#pragma once
// While the end game runs: turns toward the fighter's chosen target, keeps
// the shooting animation on while there is one, and attacks whenever the
// fighter can (nothing else ever starts its attack).
#include "engine/scene/Ref.h"
#include "game/characters/PlayerBaseState.h"

class FighterController;

class PlayerAttackState : public PlayerBaseState {
 public:
  void EnterState() override;
  void UpdateState() override;

 protected:
  engine::Ref<FighterController> fighter;
};
