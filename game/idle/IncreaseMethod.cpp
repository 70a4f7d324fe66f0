/*
 * Registers both growth methods with the reflection system under the names Value and Percent.
 */
#include "game/idle/IncreaseMethod.h"

#include "engine/reflect/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<IncreaseMethod> registration("IncreaseMethod", {{"Value", IncreaseMethod::Value}, {"Percent", IncreaseMethod::Percent}});

}  // namespace IdleFramework
