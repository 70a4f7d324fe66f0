#include "game/arcade/UpgradeCostProxyController.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/IdleManager.h"

void UpgradeCostProxyController::Awake() {
  // Found before the base makes the first price from it.
  if (!upgrade && !upgradeId.empty()) {
    IdleFramework::UpgradeController* found = nullptr;
    if (auto* idle = IdleFramework::IdleManager::Instance(); idle && idle->TryGetUpgrade(upgradeId, found)) {
      upgrade = found;
    } else {
      engine::Log::Warning("[UpgradeCostProxyController] '" + sceneObject().Path() + "': no upgrade \"" + upgradeId +
                           "\" in the idle manager; the point sells nothing");
    }
  }
  CostProxyController::Awake();
}

void UpgradeCostProxyController::OnEnable() {
  if (!upgrade) return;
  upgrade->OnInvalidate.Add(this, &UpgradeCostProxyController::OnUpgradeInvalidate);
  subscribed = upgrade;
}

void UpgradeCostProxyController::OnDisable() {
  if (subscribed) subscribed->OnInvalidate.Remove(this, &UpgradeCostProxyController::OnUpgradeInvalidate);
  subscribed = nullptr;
}

void UpgradeCostProxyController::OnUpgradeInvalidate(engine::Object*, const engine::EventArgs&) { UpdateCosts(); }

void UpgradeCostProxyController::UpdateCosts() {
  IdleFramework::CurrencyAmount price(upgrade ? upgrade->Currency() : nullptr);
  if (Sells()) price.value = upgrade->CurrentPrice();
  costs = {price};
  // The base keeps what was paid unless this price differs from the one it
  // was paid against: an upgrade re-validating at the same price (every
  // launch does) must not wipe a saved part payment.
  CostProxyController::UpdateCosts();
}

bool UpgradeCostProxyController::CanPayAnyAmount() { return Sells() && CostProxyController::CanPayAnyAmount(); }

void UpgradeCostProxyController::TryPayAmount(float amount) {
  if (Sells()) CostProxyController::TryPayAmount(amount);
}

void UpgradeCostProxyController::OnCostPayed() {
  CostProxyController::OnCostPayed();
  if (Sells()) upgrade->LevelUp();
}

static engine::TypeRegistration<UpgradeCostProxyController> registration("UpgradeCostProxyController", [](auto& t) {
  t.template Base<CostProxyController>();
  t.Field("upgrade", &UpgradeCostProxyController::upgrade);
  t.Field("upgradeId", &UpgradeCostProxyController::upgradeId);
});
