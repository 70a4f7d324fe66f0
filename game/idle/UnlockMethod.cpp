/*
 * Registers both unlock rules with the reflection system under the names Level and MaxLevel.
 */
#include "game/idle/UnlockMethod.h"

#include "engine/reflect/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<UnlockMethod> registration("UnlockMethod", {{"Level", UnlockMethod::Level}, {"MaxLevel", UnlockMethod::MaxLevel}});

}  // namespace IdleFramework
