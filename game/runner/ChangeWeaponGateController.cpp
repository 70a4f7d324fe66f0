/*
 * Runs the common gate effect, then passes the configured weapon type to the game manager's player
 * if that player is a shooter. The UP trigger fires in either case, even without a game manager.
 */
#include "game/runner/ChangeWeaponGateController.h"

#include "engine/data/Reflect.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerPlayerShooterController.h"

void ChangeWeaponGateController::ApplyEffect() {
  GateController::ApplyEffect();
  GameManager* game = GameManager::Instance();
  // A runner without weapons keeps running; the gate still takes its turn.
  if (auto* shooter = game ? dynamic_cast<RunnerPlayerShooterController*>(game->Player.get()) : nullptr)
    shooter->ChangeWeapon(weaponType);
  SetTrigger("UP");
}

static engine::TypeRegistration<ChangeWeaponGateController> registration("ChangeWeaponGateController", [](auto& t) {
  t.template Base<GateController>();
  t.Field("weaponType", &ChangeWeaponGateController::weaponType);
});
