#pragma once
// An upgrade's title and icon, plus a mirror of its derived values for views.
#include "game/idle/BaseData.h"

namespace IdleFramework {

class UpgradeController;

class UpgradeData : public BaseData<UpgradeController> {
 public:
  // Mirrors, overwritten at run time.
  int currentLevel = 0;
  int currentRelativeLevel = 0;
  float currentBasePrice = 0;
  float currentPrice = 0;

  using BaseData<UpgradeController>::Validate;
  void Validate(UpgradeController& controller) override;
};

}  // namespace IdleFramework
