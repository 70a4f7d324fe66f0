/*
 * Links a motor to its controller; a derived motor that overrides Awake must call this one, or
 * character stays null.
 */
#include "game/characters/CharacterMotor.h"

#include "engine/data/Reflect.h"
#include "game/characters/AICharacterController.h"

void CharacterMotor::Awake() { character = GetComponent<AICharacterController>(); }

static engine::TypeRegistration<CharacterMotor> registration("CharacterMotor",
                                                             [](auto& t) { t.template Base<engine::Behaviour>(); });
