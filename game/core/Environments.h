#pragma once
// The designer-made table of environments.
#include <vector>

#include "engine/data/DataAsset.h"
#include "game/core/Environment.h"

class Environments : public engine::DataAsset {
 public:
  std::vector<Environment> environments;
};
