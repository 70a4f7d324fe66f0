#include "game/idle/UnlockMethod.h"

#include "engine/data/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<UnlockMethod> registration("UnlockMethod", {{"Level", UnlockMethod::Level}, {"MaxLevel", UnlockMethod::MaxLevel}});

}  // namespace IdleFramework
