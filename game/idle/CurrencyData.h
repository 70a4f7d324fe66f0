#pragma once
// A currency as designers describe it (id, title, icon), plus a mirror of
// its balance so that views need not find the controller.
#include "engine/scene/Ref.h"
#include "game/idle/BaseData.h"

namespace IdleFramework {

class CurrencyController;

class CurrencyData : public BaseData<CurrencyController> {
 public:
  // Run-time mirror of the controller's balance; never written back to the file.
  float amount = 0;
  // Cached controller of this currency; run-time only.
  engine::Ref<CurrencyController> controller;

  float Amount() const { return amount; }
  // The idle manager's controller for this currency, found on first use.
  CurrencyController* Currency();

  using BaseData<CurrencyController>::Validate;
  void Validate(CurrencyController& controller) override;
};

}  // namespace IdleFramework
