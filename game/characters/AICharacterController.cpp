/*
 * Starts the character in its idle state.
 */
#include "game/characters/AICharacterController.h"

#include "engine/data/Reflect.h"
#include "game/characters/AICharacterIdleState.h"

// The base's Start runs before the first state is entered, so that state begins after the base's
// own start-up.
void AICharacterController::Start() {
  Base::Start();
  ChangeState<AICharacterIdleState>();
}

static engine::TypeRegistration<AICharacterController> registration("AICharacterController", [](auto& t) {
  t.template Base<CharacterBaseController<AICharacterBaseState, AICharacterAnimationController>>();
});
