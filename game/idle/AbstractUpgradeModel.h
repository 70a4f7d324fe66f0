#pragma once
// A price curve that the upgrade's own formula cannot express. The game
// ships none; content that needs one adds a derived data asset.
#include "engine/data/DataAsset.h"

namespace IdleFramework {

class UpgradeController;

class AbstractUpgradeModel : public engine::DataAsset {
 public:
  virtual float GetPriceAtLevel(const UpgradeController& upgrade, int level) const = 0;
};

}  // namespace IdleFramework
