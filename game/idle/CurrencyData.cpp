/*
 * Copies a controller's balance into the currency asset and finds that controller on demand,
 * keeping it once found.
 */
#include "game/idle/CurrencyData.h"

#include "engine/data/Reflect.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"

namespace IdleFramework {

CurrencyController* CurrencyData::Currency() {
  if (!controller)
    if (IdleManager* manager = IdleManager::Instance()) controller = manager->GetCurrency(this);
  return controller.get();
}

void CurrencyData::Validate(CurrencyController& source) {
  // Marks the asset dirty only on a difference, and the call without arguments then raises
  // OnInvalidate: 5 to 8 notifies the views, 5 to 5 does not.
  TrySetProperty(amount, source.Amount());
  Validate();
}

static engine::TypeRegistration<BaseData<CurrencyController>> baseRegistration(
    "BaseData<CurrencyController>", [](auto& t) {
      t.template Base<engine::DataAsset>();
      t.Field("id", &BaseData<CurrencyController>::id);
      t.Field("title", &BaseData<CurrencyController>::title);
      t.Field("icon", &BaseData<CurrencyController>::icon);
    });

static engine::TypeRegistration<CurrencyData> registration("CurrencyData", [](auto& t) {
  t.template Base<BaseData<CurrencyController>>();
});

}  // namespace IdleFramework
