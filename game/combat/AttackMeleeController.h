#pragma once
// A melee attack: the chosen targets take the damage at the animation's hit moment.
#include "game/combat/AttackController.h"

class AttackMeleeController : public AttackController {
 public:
  void OnAttackHit() override;
};
