/*
 * Looks up the PlayerController once at creation for the derived states, which must expect it to
 * be null.
 */
#include "game/characters/PlayerBaseState.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/PlayerController.h"

void PlayerBaseState::Awake() {
  AICharacterBaseState::Awake();
  player = GetComponent<PlayerController>();
}

static engine::TypeRegistration<PlayerBaseState> registration("PlayerBaseState", [](auto& t) {
  t.template Base<AICharacterBaseState>();
});
