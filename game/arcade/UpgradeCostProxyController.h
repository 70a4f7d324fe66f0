#pragma once
// A cost point that buys levels of an upgrade: its price is the upgrade's
// current price, and a completed payment levels the upgrade up. An upgrade
// that cannot level up any more has nothing to sell, so its pad does not
// take payments (rather than handing out free levels).
#include <string>

#include "engine/scene/Ref.h"
#include "game/arcade/CostProxyController.h"
#include "game/idle/UpgradeController.h"

class UpgradeCostProxyController : public CostProxyController {
 public:
  engine::Ref<IdleFramework::UpgradeController> upgrade;
  // Used when `upgrade` is not set: a point inside a stage template cannot
  // point at the scene's upgrades, so it names one of the idle manager's.
  std::string upgradeId;

  void UpdateCosts() override;
  bool CanPayAnyAmount() override;
  void TryPayAmount(float amount) override;
  void OnCostPayed() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Sells() const { return upgrade && upgrade->CanLevelUp(); }
  void OnUpgradeInvalidate(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<IdleFramework::UpgradeController> subscribed;
};
