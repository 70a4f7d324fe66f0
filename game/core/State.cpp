/*
 * Registers State under its name, with Behaviour as its base.
 */
#include "game/core/State.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<State> registration("State", [](auto& t) { t.template Base<engine::Behaviour>(); });
