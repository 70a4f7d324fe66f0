/*
 * Looks up the fighter on entry, then each frame lets its visible target decide the "Shoot" flag,
 * the heading and the attack.
 */
#include "game/characters/PlayerAttackState.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerController.h"
#include "game/combat/DamageableController.h"
#include "game/combat/FighterController.h"
#include "game/combat/Steering.h"

void PlayerAttackState::EnterState() {
  PlayerBaseState::EnterState();
  fighter = player ? player->fighter() : nullptr;
}

void PlayerAttackState::UpdateState() {
  PlayerBaseState::UpdateState();
  if (!player) return;
  if (!player->IsAlive()) {
    player->Stop();
    return;
  }
  engine::Animator* animator = player->Animation() ? player->Animation()->Animator() : nullptr;
  DamageableController* target = fighter ? fighter->CurrentVisibleTarget() : nullptr;
  // Set before the return below, so the flag also goes off when the target is lost.
  if (animator) animator->SetBool("Shoot", target != nullptr);
  if (!target) return;
  // The fighter may still report a target that has died; the player no longer turns toward it.
  if (!target->IsDead()) Steering::Face(*player, target->transform().position());
  // No null test is needed here, as a target can only have come from the fighter.
  if (fighter->CanAttack()) fighter->Attack();
}

static engine::TypeRegistration<PlayerAttackState> registration("PlayerAttackState", [](auto& t) {
  t.template Base<PlayerBaseState>();
});
