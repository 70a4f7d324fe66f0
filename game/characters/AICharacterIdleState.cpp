/*
 * Registers the idle state, which adds no fields to its base.
 */
#include "game/characters/AICharacterIdleState.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<AICharacterIdleState> registration(
    "AICharacterIdleState", [](auto& t) { t.template Base<AICharacterBaseState>(); });
