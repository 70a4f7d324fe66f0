#pragma once
// A price, a reward or a starting balance: so much of one currency. It can
// add itself to its currency's balance or take itself away from it.
#include "engine/scene/Ref.h"

namespace IdleFramework {

class CurrencyData;
class CurrencyController;

class CurrencyAmount {
 public:
  engine::Ref<IdleFramework::CurrencyData> currencyData;
  float value = 0;
  // The controller of currencyData, found on first use; never stored.
  mutable engine::Ref<CurrencyController> currency;

  CurrencyAmount() = default;
  explicit CurrencyAmount(IdleFramework::CurrencyData* data);

  float Value() const { return value; }
  void SetValue(float newValue) { value = newValue; }
  IdleFramework::CurrencyData* CurrencyData() const { return currencyData.get(); }
  // None when the idle manager has no controller for the currency.
  CurrencyController* Currency() const;

  void AddToCurrency() const;
  bool CanRemoveFromCurrency() const;
  // Refuses, changing nothing, when the balance would fall below zero.
  bool TryRemoveFromCurrency() const;

  // Copies without the cached controller.
  CurrencyAmount Clone() const;
  CurrencyAmount Clone(float newValue) const;
  // Takes value and currency from `amount` into this record.
  void Clone(const CurrencyAmount& amount);
};

}  // namespace IdleFramework
