/*
 * Prints a data asset as its name and registered type, and registers DataAsset itself.
 */
#include "engine/data/DataAsset.h"

#include "engine/data/Reflect.h"

namespace engine {

std::string DataAsset::ToString() const { return name_ + " (" + GetType().name + ")"; }

static TypeRegistration<DataAsset> registration("DataAsset", nullptr);

}  // namespace engine
