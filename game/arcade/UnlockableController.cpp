/*
 * Takes payments against a working copy of the price and flips one flag when the total owed
 * reaches zero. TryPayAmount lowers currentCosts and then calls Unlock, which goes through
 * SetUnlocked to mark the save dirty and switch the looks before the unlock events go out. Loading
 * writes the same fields straight from the record and raises none of these events.
 */
#include "game/arcade/UnlockableController.h"

#include "engine/data/Reflect.h"
#include "game/arcade/CostPayment.h"
#include "game/core/ObjectExtensions.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"
#include "game/save/SavedKeys.h"

using IdleFramework::CurrencyAmount;
using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

namespace {
const char* const kUnlockedKey = "unlocked";
}

void UnlockableController::SetUnlocked(bool value) {
  if (unlocked == value) return;
  unlocked = value;
  Saves::SetDirty(this, false);
  UpdateState(false);
}

// costs stays the configured price while currentCosts is paid down. Both copies are filled before
// the listener is added, because LoadSavedState reads and replaces them.
void UnlockableController::Awake() {
  currentCosts = CostPayment::Copies(costs);
  pricedAt = CostPayment::Copies(costs);
  Saves::AddListener(this);
}

void UnlockableController::Start() { UpdateState(true); }

void UnlockableController::Lock() {
  if (unlocked) SetUnlocked(false);
}

// The flag is set before the events, so a listener that asks Unlocked() gets true. A repeated call
// returns early, so the events go out once per change from locked to unlocked.
void UnlockableController::Unlock() {
  if (unlocked) return;
  SetUnlocked(true);
  OnUnlock.Invoke(this, {});
  onUnlock.Invoke();
}

// Both looks follow the one flag, in opposite directions, and either may be left unset. This
// version ignores the argument and switches at once.
void UnlockableController::UpdateState(bool) {
  if (lockedState) ObjectExtensions::ToggleActive(lockedState->sceneObject(), !unlocked);
  if (unlockedState) ObjectExtensions::ToggleActive(unlockedState->sceneObject(), unlocked);
}

float UnlockableController::CurrentTotalCost() const { return CostPayment::Total(currentCosts); }

bool UnlockableController::CanPayAnyAmount() const { return CostPayment::CanPayAny(currentCosts); }

void UnlockableController::TryPayAmount(float amount) {
  if (CurrentTotalCost() > 0) {
    bool paid = CostPayment::Pay(currentCosts, amount, [this](const CurrencyAmount& take) {
      OnSpend.Invoke(this, IdleFramework::CurrencyAmountEventArgs(
                               take, IdleFramework::CurrencyAmountEventArgs::EventType::Spend));
    });
    if (paid) Saves::SetDirty(this, false);
  }
  // This is also reached when nothing was owed to begin with: a price totalling 0 unlocks on the
  // first call, whatever the amount.
  if (CurrentTotalCost() == 0) Unlock();
}

void UnlockableController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  saveData.SetValue(kUnlockedKey, unlocked);
  CostPayment::Save(saveData, Prefix(), currentCosts, pricedAt);
}

void UnlockableController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  // The current flag is passed as the fallback for a record that holds no value under this key.
  unlocked = saveData.GetValue(kUnlockedKey, unlocked);
  CostPayment::Load(saveData, Prefix(), currentCosts, pricedAt);
  // What was paid against an older price is not owed against this one.
  if (!CostPayment::SamePrice(costs, pricedAt)) {
    // With 70 of 100 still owed and a new price of 150, the full 150 is owed again. The unlocked
    // flag read above is kept.
    currentCosts = CostPayment::Copies(costs);
    pricedAt = CostPayment::Copies(costs);
  }
  // A record delivered after the first frame (a refresh) would otherwise
  // leave the look of the flag it replaced.
  if (started()) UpdateState(true);
}

static engine::TypeRegistration<UnlockableController> registration("UnlockableController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("prefix", &UnlockableController::prefix);
  t.Field("unlockable", &UnlockableController::unlockable);
  t.Field("unlocked", &UnlockableController::unlocked);
  t.Field("costs", &UnlockableController::costs);
  t.Field("lockedState", &UnlockableController::lockedState);
  t.Field("unlockedState", &UnlockableController::unlockedState);
  t.Field("onUnlock", &UnlockableController::onUnlock);
  t.Method("Unlock", &UnlockableController::Unlock);
  t.Method("Lock", &UnlockableController::Lock);
});

// The flag's key carries no prefix, so an entity holds one unlockable; the
// owed amounts share the cost points' keys.
static EntitySaveSystem::SavedKeysRegistration<UnlockableController> savedKeys([](const UnlockableController& u) {
  return std::vector<std::string>{kUnlockedKey, u.Prefix() + "_cost_*"};
});
