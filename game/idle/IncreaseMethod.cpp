#include "game/idle/IncreaseMethod.h"

#include "engine/data/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<IncreaseMethod> registration("IncreaseMethod", {{"Value", IncreaseMethod::Value}, {"Percent", IncreaseMethod::Percent}});

}  // namespace IdleFramework
