#include "game/arcade/CostProxyController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"

using IdleFramework::CurrencyAmount;
using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

namespace {
bool SamePrice(const std::vector<CurrencyAmount>& a, const std::vector<CurrencyAmount>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].CurrencyData() != b[i].CurrencyData() || a[i].value != b[i].value) return false;
  return true;
}
std::vector<CurrencyAmount> Copies(const std::vector<CurrencyAmount>& list) {
  std::vector<CurrencyAmount> out;
  for (const CurrencyAmount& c : list) out.push_back(c.Clone());
  return out;
}
}  // namespace

void CostProxyController::Awake() {
  UpdateCosts();
  Saves::AddListener(this);
}

void CostProxyController::UpdateCosts() {
  if (SamePrice(costs, pricedAt)) OnUpdate.Invoke(this, {});
  else ResetCurrentCosts();
}

void CostProxyController::ResetCurrentCosts() {
  currentCosts = Copies(costs);
  pricedAt = Copies(costs);
  OnUpdate.Invoke(this, {});
}

float CostProxyController::CurrentTotalCost() const {
  float total = 0;
  for (const CurrencyAmount& c : currentCosts) total += c.value;
  return total;
}

bool CostProxyController::CanPayAnyAmount() {
  if (CurrentTotalCost() <= 0) return true;
  for (const CurrencyAmount& c : currentCosts) {
    IdleFramework::CurrencyController* currency = c.Currency();
    if (c.value > 0 && currency && currency->Amount() > 0) return true;
  }
  return false;
}

void CostProxyController::TryPayAmount(float amount) {
  if (std::isnan(amount) || amount < 0) amount = 0;
  if (CurrentTotalCost() > 0) {
    bool paid = false;
    for (CurrencyAmount& c : currentCosts) {
      IdleFramework::CurrencyController* currency = c.Currency();
      if (!currency) continue;
      // A balance below zero (or anything not a number) gives nothing.
      float take = std::min({c.value, amount, currency->Amount()});
      if (!(take >= 0)) take = 0;
      if (!currency->TryRemoveAmount(take)) continue;
      c.value -= take;
      paid = true;
      OnSpend.Invoke(this, IdleFramework::CurrencyAmountEventArgs(
                               c.Clone(take), IdleFramework::CurrencyAmountEventArgs::EventType::Spend));
    }
    if (paid) {
      Saves::SetDirty(this, false);
      OnUpdate.Invoke(this, {});
    }
  }
  if (CurrentTotalCost() == 0) {
    OnComplete.Invoke(this, {});
    OnCostPayed();
  }
}

void CostProxyController::OnCostPayed() {
  UpdateCosts();
  ResetCurrentCosts();
}

std::string CostProxyController::Key(const CurrencyAmount& c, const char* what) const {
  std::string id = c.CurrencyData() ? c.CurrencyData()->id : std::string();
  return Prefix() + "_cost_" + id + what;
}

void CostProxyController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  for (std::size_t i = 0; i < currentCosts.size(); ++i) {
    saveData.SetValue(Key(currentCosts[i], "_value"), currentCosts[i].value);
    if (i < pricedAt.size()) saveData.SetValue(Key(currentCosts[i], "_price"), pricedAt[i].value);
  }
}

void CostProxyController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  for (std::size_t i = 0; i < currentCosts.size(); ++i) {
    currentCosts[i].value = saveData.GetValue(Key(currentCosts[i], "_value"), currentCosts[i].value);
    if (i < pricedAt.size()) pricedAt[i].value = saveData.GetValue(Key(currentCosts[i], "_price"), pricedAt[i].value);
  }
  OnUpdate.Invoke(this, {});
}

static engine::TypeRegistration<CostProxyController> registration("CostProxyController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("prefix", &CostProxyController::prefix);
  t.Field("costs", &CostProxyController::costs);
});
