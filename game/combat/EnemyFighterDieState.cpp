/*
 * Takes control away from a character that enters its death state and leaves the body to Fall.
 */
#include "game/combat/EnemyFighterDieState.h"

#include "engine/data/Reflect.h"
#include "game/characters/AICharacterController.h"
#include "game/combat/Fall.h"

void EnemyFighterDieState::EnterState() {
  AICharacterBaseState::EnterState();
  if (!character) return;
  // Input goes off first, before the fall begins.
  character->DisableInput();
  Fall::Down(*character);
}

static engine::TypeRegistration<EnemyFighterDieState> registration("EnemyFighterDieState", [](auto& t) {
  t.template Base<AICharacterBaseState>();
});
