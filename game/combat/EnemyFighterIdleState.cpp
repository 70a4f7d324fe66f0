/*
 * Halts the character on entering idle and clears what it looks at.
 */
#include "game/combat/EnemyFighterIdleState.h"

#include "engine/data/Reflect.h"
#include "game/characters/AICharacterController.h"

void EnemyFighterIdleState::EnterState() {
  AICharacterBaseState::EnterState();
  if (!character) return;
  character->Stop();
  // The typed null selects the overload of LookAt that takes a transform.
  character->LookAt(static_cast<engine::Transform*>(nullptr));
}

static engine::TypeRegistration<EnemyFighterIdleState> registration("EnemyFighterIdleState", [](auto& t) {
  t.template Base<AICharacterBaseState>();
});
