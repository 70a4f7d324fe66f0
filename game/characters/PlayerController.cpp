/*
 * Answers the base's three state requests with the player's own states, and SetUp moves the
 * character to the runner and shows the matching weapon. Without a game manager or a runner SetUp
 * changes nothing.
 */
#include "game/characters/PlayerController.h"

#include "engine/data/Reflect.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerAttackState.h"
#include "game/characters/PlayerDieState.h"
#include "game/characters/PlayerIdleState.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/runner/RunnerPlayerShooterController.h"
#include "game/runner/WeaponController.h"

void PlayerController::EnterIdleState() { ChangeState<PlayerIdleState>(); }
void PlayerController::EnterAttackState() { ChangeState<PlayerAttackState>(); }
void PlayerController::EnterDieState() { ChangeState<PlayerDieState>(); }

void PlayerController::SetUp() {
  GameManager* game = GameManager::Instance();
  RunnerPlayerController* runner = game ? game->Player.get() : nullptr;
  if (!runner) return;
  // The body is switched off for the jump so that it does not sweep there.
  auto* body = GetComponent<engine::CharacterController>();
  if (body) body->SetEnabled(false);
  // Only the position is taken over; the character keeps its own rotation.
  transform().SetPosition(runner->transform().position());
  // Switched on again before the weapon part, which may return early and would leave the body off.
  if (body) body->SetEnabled(true);
  // A runner that is no shooter gives null here, and the character then stands in place without a
  // weapon being shown.
  auto* shooter = dynamic_cast<RunnerPlayerShooterController*>(runner);
  WeaponController* held = shooter ? shooter->CurrentWeapon() : nullptr;
  if (!held) return;
  // Shows every model of the held type and hides none, so the others must already be inactive.
  for (const auto& weapon : weapons)
    if (weapon && weapon->WeaponType() == held->WeaponType()) weapon->sceneObject().SetActive(true);
}

static engine::TypeRegistration<PlayerController> registration("PlayerController", [](auto& t) {
  t.template Base<FightingCharacterController>();
  t.Field("weapons", &PlayerController::weapons);
  t.Field("ragdoll", &PlayerController::ragdoll);
  t.Method("SetUp", &PlayerController::SetUp);
});
