/*
 * After the base's entry it hands the player a null look target; without a player only the base
 * part runs.
 */
#include "game/characters/PlayerIdleState.h"

#include "engine/data/Reflect.h"
#include "game/characters/PlayerController.h"

void PlayerIdleState::EnterState() {
  PlayerBaseState::EnterState();
  if (player) player->LookAt(static_cast<engine::Transform*>(nullptr));
}

static engine::TypeRegistration<PlayerIdleState> registration("PlayerIdleState", [](auto& t) {
  t.template Base<PlayerBaseState>();
});
