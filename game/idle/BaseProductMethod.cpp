/*
 * Registers the names of the two starting-price choices, BasePrice (100) and CurrentPrice (200),
 * for reflection.
 */
#include "game/idle/BaseProductMethod.h"

#include "engine/reflect/EnumInfo.h"

namespace IdleFramework {

static engine::EnumRegistration<BaseProductMethod> registration("BaseProductMethod", {{"BasePrice", BaseProductMethod::BasePrice}, {"CurrentPrice", BaseProductMethod::CurrentPrice}});

}  // namespace IdleFramework
