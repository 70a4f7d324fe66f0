/*
 * Registers the asset type without fields, since pieces compare types by pointer.
 */
#include "game/arcade/ResourceType.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<ResourceType> registration("ResourceType",
                                                           [](auto& t) { t.template Base<engine::DataAsset>(); });
