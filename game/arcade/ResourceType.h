#pragma once
// A kind of resource piece (coins, gems, crates). It carries no data: two
// pieces are of one kind when they name the same asset.
#include "engine/data/DataAsset.h"

class ResourceType : public engine::DataAsset {};
