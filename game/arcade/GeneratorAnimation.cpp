/*
 * Registers the abstract animation asset type with its DataAsset base for reflection.
 */
#include "game/arcade/GeneratorAnimation.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<GeneratorAnimation> registration("GeneratorAnimation",
                                                                 [](auto& t) { t.template Base<engine::DataAsset>(); });
