/*
 * Registers the type with its base; it adds no fields of its own.
 */
#include "game/characters/AICharacterAnimationController.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<AICharacterAnimationController> registration(
    "AICharacterAnimationController", [](auto& t) { t.template Base<CharacterAnimationControllerBase>(); });
