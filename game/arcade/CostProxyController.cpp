/*
 * Keeps a running debt against a configured price. Payments lower currentCosts, while pricedAt
 * remembers the price that debt started from; UpdateCosts starts afresh when the two prices differ
 * and otherwise lets part payments stand. Reaching zero completes the purchase and sets up the
 * full price again, so it can be paid repeatedly.
 */
#include "game/arcade/CostProxyController.h"

#include "engine/data/Reflect.h"
#include "game/arcade/CostPayment.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedKeys.h"
#include "game/save/SavedEntityData.h"

using IdleFramework::CurrencyAmount;
using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

void CostProxyController::Awake() {
  // Prices come before the listener: a load only fills entries that already exist, so currentCosts
  // and pricedAt must be populated before saved state can arrive.
  UpdateCosts();
  Saves::AddListener(this);
}

void CostProxyController::UpdateCosts() {
  // A price of 10 paid down to 4 stays at 4 while the price is still 10; if the price becomes 12,
  // the full 12 is owed.
  if (CostPayment::SamePrice(costs, pricedAt)) OnUpdate.Invoke(this, {});
  else ResetCurrentCosts();
}

void CostProxyController::ResetCurrentCosts() {
  currentCosts = CostPayment::Copies(costs);
  pricedAt = CostPayment::Copies(costs);
  OnUpdate.Invoke(this, {});
}

float CostProxyController::CurrentTotalCost() const { return CostPayment::Total(currentCosts); }

bool CostProxyController::CanPayAnyAmount() { return CostPayment::CanPayAny(currentCosts); }

void CostProxyController::TryPayAmount(float amount) {
  if (CurrentTotalCost() > 0) {
    bool paid = CostPayment::Pay(currentCosts, amount, [this](const CurrencyAmount& take) {
      OnSpend.Invoke(this, IdleFramework::CurrencyAmountEventArgs(
                               take, IdleFramework::CurrencyAmountEventArgs::EventType::Spend));
    });
    if (paid) {
      Saves::SetDirty(this, false);
      OnUpdate.Invoke(this, {});
    }
  }
  // Tested apart from the payment, so a price of nothing completes without any spend. Comparing
  // with exactly 0 works because a final take equals the owed value itself.
  if (CurrentTotalCost() == 0) {
    // Raised before the costs are restored, so a listener still sees nothing owed, and a price it
    // changes here is picked up by the reset that follows.
    OnComplete.Invoke(this, {});
    OnCostPayed();
  }
}

void CostProxyController::OnCostPayed() {
  UpdateCosts();
  // UpdateCosts leaves the debt at zero when the price has not changed, so this reset is what
  // makes the full amount owed again.
  ResetCurrentCosts();
}

void CostProxyController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  CostPayment::Save(saveData, Prefix(), currentCosts, pricedAt);
}

void CostProxyController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  CostPayment::Load(saveData, Prefix(), currentCosts, pricedAt);
  OnUpdate.Invoke(this, {});
}

static engine::TypeRegistration<CostProxyController> registration("CostProxyController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("prefix", &CostProxyController::prefix);
  t.Field("costs", &CostProxyController::costs);
});

// Points of one entity share its record: each needs a prefix of its own,
// whatever it costs (the currencies of a computed price are known only once
// the game runs).
static EntitySaveSystem::SavedKeysRegistration<CostProxyController> savedKeys([](const CostProxyController& c) {
  // The wildcard covers both the value and the price key of whichever currencies the point turns
  // out to charge.
  return std::vector<std::string>{c.Prefix() + "_cost_*"};
});
