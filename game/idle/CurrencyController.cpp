/*
 * Holds a currency's balance and passes each real change on. SetAmount stores the value, which
 * triggers Validate; that copies the balance into the data asset and then raises OnInvalidate. The
 * save system calls SaveState and LoadSavedState, which use the same key, built from the entity's
 * prefix.
 */
#include "game/idle/CurrencyController.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/CurrencyData.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"

namespace IdleFramework {

using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

std::string CurrencyController::Title() const { return currencyData ? currencyData->Title() : std::string(); }

std::string CurrencyController::Icon() const { return currencyData ? currencyData->Icon() : std::string(); }

void CurrencyController::SetAmount(float value) {
  SetProperty(amount, value);
  Saves::SetDirty(this, false);
}

void CurrencyController::AddAmount(float value) { SetAmount(amount + value); }

bool CurrencyController::TryRemoveAmount(float value) {
  // Taking a negative amount would give money, and a non-number would poison
  // the balance: both are refused.
  if (!std::isfinite(value) || value < 0) return false;
  float rest = amount - value;
  // Emptying the balance is allowed: 5 minus 5 leaves 0, but 5 minus 6 is refused.
  if (rest < 0) return false;
  SetAmount(rest);
  return true;
}

void CurrencyController::Awake() {
  Saves::AddListener(this);
  // Only exactly -1 is the "not set" mark; another negative starting balance stays as it is.
  if (amount == -1) amount = 0;
  if (!currencyData)
    engine::Log::Error("[CurrencyController] '" + sceneObject().Path() +
                       "' has no currencyData: its balance is kept but shown nowhere");
}

void CurrencyController::Validate() {
  // The asset is updated before listeners are told, so one that reads the balance from the asset
  // already sees the new value.
  if (currencyData) currencyData->Validate(*this);
  Invalidate();
}

void CurrencyController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  saveData.SetValue(AmountKey(), amount);
}

void CurrencyController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  // Directly, not through SetAmount: a value just read is not a change to save.
  amount = saveData.GetValue(AmountKey(), amount);
  // The direct write above skips SetProperty, so validation is called here; without it the asset
  // and the listeners would keep the old balance.
  Validate();
}

static engine::TypeRegistration<CurrencyController> registration("CurrencyController", [](auto& t) {
  t.template Base<IdleEntityController>();
  t.Field("currencyData", &CurrencyController::currencyData);
  t.Field("amount", &CurrencyController::amount);
  t.Method("SetAmount", &CurrencyController::SetAmount);
  t.Method("AddAmount", &CurrencyController::AddAmount);
  t.Method("TryRemoveAmount", &CurrencyController::TryRemoveAmount);
});

}  // namespace IdleFramework
