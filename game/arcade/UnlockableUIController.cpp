/*
 * Listens to the OnSpend event of the unlockable on the same object and redraws the owed amounts
 * from its CurrentCosts() after each one.
 */
#include "game/arcade/UnlockableUIController.h"

#include "engine/data/Reflect.h"

void UnlockableUIController::Awake() { unlockable_ = GetComponent<UnlockableController>(); }

void UnlockableUIController::OnEnable() {
  if (!unlockable_) return;
  unlockable_->OnSpend.Add(this, &UnlockableUIController::Unlockable_OnSpend);
  // Remembers whose event was joined, so OnDisable leaves that same one even if SetUnlockable has
  // since pointed unlockable_ elsewhere.
  subscribed_ = unlockable_;
}

void UnlockableUIController::OnDisable() {
  if (subscribed_) subscribed_->OnSpend.Remove(this, &UnlockableUIController::Unlockable_OnSpend);
  subscribed_ = nullptr;
}

// Draws the amounts once before any payment has raised an event.
void UnlockableUIController::Start() { UpdateState(); }

void UnlockableUIController::Unlockable_OnSpend(engine::Object*, const IdleFramework::CurrencyAmountEventArgs&) {
  UpdateState();
}

void UnlockableUIController::UpdateState() {
  if (unlockable_) CostProxyUIController::ShowCosts(costs, unlockable_->CurrentCosts());
}

static engine::TypeRegistration<UnlockableUIController> registration("UnlockableUIController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("costs", &UnlockableUIController::costs);
});
