#pragma once
// The fighters' animation controller. It has attack events of its own, with
// the same names as the base's; each receiver raises its own event first and
// then the base's, so the attack controller and the enemies, which listen
// to the base events, hear a fighter's moments too. Effects are the base's.
#include "game/characters/AICharacterAnimationController.h"

class FighterAnimationController : public AICharacterAnimationController {
 public:
  engine::EventHandler<> OnAttackBegin;
  engine::EventHandler<> OnAttackHit;
  engine::EventHandler<> OnAttackDone;
  engine::EventHandler<> OnSpawnProjectiles;
  engine::EventHandler<> OnLaunchProjectiles;

  void AttackBegin() override;
  void AttackHit() override;
  void AttackDone() override;
  void SpawnProjectiles() override;
  void LaunchProjectiles() override;
};
