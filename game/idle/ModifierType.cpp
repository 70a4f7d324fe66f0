/*
 * Registers both ways of combining a modifier with the reflection system, as Multiply and Add.
 */
#include "game/idle/ModifierType.h"

#include "engine/reflect/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<ModifierType> registration("ModifierType", {{"Multiply", ModifierType::Multiply}, {"Add", ModifierType::Add}});

}  // namespace IdleFramework
