/*
 * Adds a fixed amount to a currency's balance or takes it away, through the controller that the
 * idle manager holds for that currency. The controller is looked up on first need and kept, and
 * changes go through its SetAmount, so they reach listeners and the save system.
 */
#include "game/idle/CurrencyAmount.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"

namespace IdleFramework {

namespace {

void ReportMissing(const CurrencyAmount& amount, const char* what) {
  std::string name = amount.currencyData ? "'" + amount.currencyData->name() + "'" : std::string("no currency");
  engine::Log::Error(std::string("[CurrencyAmount] ") + what + ": the idle manager has no controller for " + name);
}

}  // namespace

CurrencyAmount::CurrencyAmount(IdleFramework::CurrencyData* data) : currencyData(data) {}

CurrencyController* CurrencyAmount::Currency() const {
  // A failed lookup leaves the cache empty, so the next call tries again; this lets an amount be
  // used before the manager exists.
  if (!currency)
    if (IdleManager* manager = IdleManager::Instance()) currency = manager->GetCurrency(currencyData.get());
  return currency.get();
}

void CurrencyAmount::AddToCurrency() const {
  CurrencyController* c = Currency();
  if (!c) return ReportMissing(*this, "cannot add");
  c->SetAmount(value + c->Amount());
}

bool CurrencyAmount::CanRemoveFromCurrency() const {
  CurrencyController* c = Currency();
  // A missing controller counts as "cannot pay" and, unlike in the two methods that change the
  // balance, is not logged.
  return c && c->Amount() >= value;
}

bool CurrencyAmount::TryRemoveFromCurrency() const {
  CurrencyController* c = Currency();
  if (!c) {
    ReportMissing(*this, "cannot take away");
    return false;
  }
  float rest = c->Amount() - value;
  // With a balance of 10, taking 10 leaves 0 and succeeds, while taking 12 would leave -2 and is
  // refused.
  if (rest < 0) return false;
  c->SetAmount(rest);
  return true;
}

CurrencyAmount CurrencyAmount::Clone() const { return Clone(value); }

CurrencyAmount CurrencyAmount::Clone(float newValue) const {
  CurrencyAmount copy(currencyData.get());
  copy.value = newValue;
  return copy;
}

void CurrencyAmount::Clone(const CurrencyAmount& amount) {
  value = amount.value;
  currencyData = amount.currencyData;
}

static engine::TypeRegistration<CurrencyAmount> registration("CurrencyAmount", [](auto& t) {
  t.Field("currencyData", &CurrencyAmount::currencyData);
  t.Field("value", &CurrencyAmount::value);
});

}  // namespace IdleFramework
