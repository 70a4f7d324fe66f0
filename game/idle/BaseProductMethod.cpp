#include "game/idle/BaseProductMethod.h"

#include "engine/data/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<BaseProductMethod> registration("BaseProductMethod", {{"BasePrice", BaseProductMethod::BasePrice}, {"CurrentPrice", BaseProductMethod::CurrentPrice}});

}  // namespace IdleFramework
