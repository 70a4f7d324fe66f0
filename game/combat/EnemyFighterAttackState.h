#pragma once
// Goes for the fighter's chosen target and attacks it whenever the attack
// can: the same request the player's attack state makes, since nothing else
// starts an attack.
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterBaseState.h"

class EnemyFighterController;

class EnemyFighterAttackState : public AICharacterBaseState {
 public:
  void Awake() override;
  void UpdateState() override;
  void ExitState() override;

 private:
  engine::Ref<EnemyFighterController> enemy_;
};
