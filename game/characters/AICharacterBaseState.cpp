/*
 * Looks up the character once in Awake and registers the state type, so derived states that
 * override Awake must call this one.
 */
#include "game/characters/AICharacterBaseState.h"

#include "engine/data/Reflect.h"
#include "game/characters/AICharacterController.h"

void AICharacterBaseState::Awake() { character = GetComponent<AICharacterController>(); }

static engine::TypeRegistration<AICharacterBaseState> registration("AICharacterBaseState",
                                                                   [](auto& t) { t.template Base<State>(); });
