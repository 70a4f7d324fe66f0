/*
 * Works on lists of owed amounts without keeping state of its own. Pay runs Take on the entries,
 * which draws on the currency's controller and lowers the entry by what was taken. Save and Load
 * use the same Key for a record, so the caller's list decides which entries are written and looked
 * up.
 */
#include "game/arcade/CostPayment.h"

#include <algorithm>
#include <cmath>

#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/save/SavedEntityData.h"

using IdleFramework::CurrencyAmount;

float CostPayment::Total(const Amounts& owed) {
  float total = 0;
  for (const CurrencyAmount& c : owed) total += c.value;
  return total;
}

bool CostPayment::CanPayAny(const Amounts& owed) {
  if (Total(owed) <= 0) return true;
  for (const CurrencyAmount& c : owed) {
    IdleFramework::CurrencyController* currency = c.Currency();
    if (c.value > 0 && currency && currency->Amount() > 0) return true;
  }
  return false;
}

bool CostPayment::Take(CurrencyAmount& owed, float portion, float& taken) {
  IdleFramework::CurrencyController* currency = owed.Currency();
  if (!currency) return false;
  // Done before std::min, whose result with a NaN depends on the order of its arguments.
  if (std::isnan(portion) || portion < 0) portion = 0;
  // Owing 10 with a portion of 4 and a balance of 3 takes 3 and leaves 7 owed.
  float take = std::min({owed.value, portion, currency->Amount()});
  // A balance below zero (or anything not a number) gives nothing.
  if (!(take >= 0)) take = 0;
  // The balance goes down before the debt does, so a refusal leaves both owed and taken untouched.
  if (!currency->TryRemoveAmount(take)) return false;
  owed.value -= take;
  taken = take;
  return true;
}

bool CostPayment::Pay(Amounts& owed, float portion, const std::function<void(const CurrencyAmount&)>& onSpend) {
  bool paid = false;
  // The portion is not shared out: with a portion of 5 and two currencies each owing 8 with ample
  // balance, both give 5. A refused entry does not stop the ones after it.
  for (CurrencyAmount& c : owed) {
    float take = 0;
    if (!Take(c, portion, take)) continue;
    paid = true;
    if (onSpend) onSpend(c.Clone(take));
  }
  return paid;
}

CostPayment::Amounts CostPayment::Copies(const Amounts& amounts) {
  Amounts out;
  out.reserve(amounts.size());
  for (const CurrencyAmount& c : amounts) out.push_back(c.Clone());
  return out;
}

bool CostPayment::SamePrice(const Amounts& a, const Amounts& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].CurrencyData() != b[i].CurrencyData() || a[i].value != b[i].value) return false;
  return true;
}

// For example, prefix "door" and currency id "gold" with "_value" give "door_cost_gold_value".
std::string CostPayment::Key(const std::string& prefix, const CurrencyAmount& c, const char* what) {
  std::string id = c.CurrencyData() ? c.CurrencyData()->id : std::string();
  return prefix + "_cost_" + id + what;
}

void CostPayment::Save(EntitySaveSystem::SavedEntityData& record, const std::string& prefix, const Amounts& owed,
                       const Amounts& pricedAt) {
  for (std::size_t i = 0; i < owed.size(); ++i) {
    record.SetValue(Key(prefix, owed[i], "_value"), owed[i].value);
    // The key names the owed entry's currency but the value comes from pricedAt at the same index,
    // so both lists must keep the same order.
    if (i < pricedAt.size()) record.SetValue(Key(prefix, owed[i], "_price"), pricedAt[i].value);
  }
}

void CostPayment::Load(EntitySaveSystem::SavedEntityData& record, const std::string& prefix, Amounts& owed,
                       Amounts& pricedAt) {
  for (std::size_t i = 0; i < owed.size(); ++i) {
    // The present value is passed as the fallback, so an entry missing from the record keeps what
    // it holds.
    owed[i].value = record.GetValue(Key(prefix, owed[i], "_value"), owed[i].value);
    if (i < pricedAt.size()) pricedAt[i].value = record.GetValue(Key(prefix, owed[i], "_price"), pricedAt[i].value);
  }
}
