/*
 * Lets an actor standing on a pad pay for its tile in growing steps until nothing is owed, then
 * unlocks it. The step base asks CanStepInteraction before it advances its timer, and
 * OnStepInteraction takes a part of unlockCost, which shrinks and so serves as the remaining debt.
 * The full cost is kept in price for the progress bar and for checking saved payments. The tile's
 * own unlock event drives the effects, while the visible parts are refreshed each frame.
 */
#include "game/arcade/TileUnlockInteractionTrigger.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/arcade/CostPayment.h"
#include "game/arcade/FeatureController.h"
#include "game/arcade/InteractionActor.h"
#include "game/core/ObjectExtensions.h"
#include "game/idle/Extensions.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"
#include "game/save/SavedKeys.h"

using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;
using IdleFramework::Extensions;

namespace {
// Keys join the tile's prefix and the currency's id, so changing either one makes earlier saved
// payments unreachable. Without a tile the prefix is the plain word, which pads of the same
// currency would share.
std::string PadKey(const TileController* tile, const IdleFramework::CurrencyAmount& cost, const char* what) {
  std::string id = cost.CurrencyData() ? cost.CurrencyData()->id : std::string();
  return (tile ? tile->Prefix() : std::string("unlock")) + "_pad_" + id + what;
}
}  // namespace

// Without a tile currency there is no such requirement. The amount is only compared here, not
// spent.
bool TileUnlockInteractionTrigger::EnoughTiles() const {
  return !tileCurrency || tilesRequiredToUnlock <= tileCurrency->Amount();
}

bool TileUnlockInteractionTrigger::IsInteractable() { return interactable && tile && tile->unlockable; }

void TileUnlockInteractionTrigger::Awake() {
  StepInteractionController::Awake();
  tile = GetComponentInParent<TileController>();
  if (tile) unlocked = tile->unlocked;
  // Read while unlockCost still holds the full cost, and before the pad is registered for saving;
  // payments and loaded saves lower the value later.
  price = unlockCost.value;
  Saves::AddListener(this);
}

void TileUnlockInteractionTrigger::Start() {
  StepInteractionController::Start();
  if (tile) {
    tile->onUnlock.AddListener(this, &TileUnlockInteractionTrigger::OnTileUnlock);
    // The tile that was listened to is kept for OnDestroy, so the removal matches the add even if
    // tile changes.
    subscribed = tile;
  }
  UpdateCost(true);
}

void TileUnlockInteractionTrigger::OnDestroy() {
  if (subscribed) subscribed->onUnlock.RemoveListener(this, &TileUnlockInteractionTrigger::OnTileUnlock);
  subscribed = nullptr;
}

void TileUnlockInteractionTrigger::Update() {
  StepInteractionController::Update();
  UpdateState();
}

// The cost appears only when at least one neighbour is open, so locked tiles away from the opened
// area show no price.
bool TileUnlockInteractionTrigger::ShowsCost() const {
  if (!tile || tile->Unlocked() || !interactable || !tile->unlockable) return false;
  for (const auto& n : tile->Neighbors())
    if (FeatureController::IsOpen(n.get())) return true;
  return false;
}

void TileUnlockInteractionTrigger::UpdateState() {
  // Polled each frame, so a tile opened by something other than this pad is shown correctly as
  // well.
  unlocked = tile && tile->Unlocked();
  if (tileContainer) ObjectExtensions::ToggleActive(tileContainer->sceneObject(), unlocked);
  if (costContainer) ObjectExtensions::ToggleActive(costContainer->sceneObject(), ShowsCost());
}

void TileUnlockInteractionTrigger::UpdateCost() { UpdateCost(false); }

void TileUnlockInteractionTrigger::UpdateCost(bool instant) {
  bool enough = EnoughTiles();
  if (coinIcon) ObjectExtensions::ToggleActive(coinIcon->sceneObject(), enough);
  if (tileIcon) ObjectExtensions::ToggleActive(tileIcon->sceneObject(), !enough);
  if (costLabel) {
    float held = tileCurrency ? tileCurrency->Amount() : 0;
    // While the tile requirement is unmet, the label shows tiles held over tiles required in place
    // of the coins owed.
    costLabel->SetText(enough ? Extensions::FormatCoins(unlockCost.value)
                              : Extensions::FormatCoins(held) + "/" + Extensions::FormatCoins(tilesRequiredToUnlock));
  }
  // With a price of 50 and 20 still owed the bar stands at 1 - 0.4 = 0.6. A price of 0 would
  // divide by zero, so it shows a full bar.
  if (progress) progress->SetValue(price > 0 ? 1 - unlockCost.value / price : 1, instant);
}

bool TileUnlockInteractionTrigger::CanStepInteraction() {
  if (!EnoughTiles() || !tile || tile->Unlocked() || !unlockCost.CurrencyData()) return false;
  // Nothing owed: the next step unlocks, whatever the balance.
  if (unlockCost.value <= 0) return true;
  // A payer needs at least one whole unit: a balance of 0.5 stops both the timer and the ramp
  // until more comes in.
  return unlockCost.CurrencyData()->Amount() >= 1;
}

void TileUnlockInteractionTrigger::OnStepInteraction() {
  if (unlockCost.value > 0) {
    float taken = 0;
    // The save mark, the label and the event follow only a payment that went through; a refused
    // one leaves them alone.
    if (CostPayment::Take(unlockCost, CurrentStepAmount(), taken)) {
      Saves::SetDirty(this, false);
      UpdateCost();
      onPay.Invoke();
      if (generator && taken > 0) {
        // The flight carries the amount really taken, which is a separate copy, so it leaves the
        // debt itself untouched.
        IdleFramework::CurrencyAmount flight = unlockCost.Clone(taken);
        // The coins leave the one who pays.
        if (InteractionActor* payer = currentActor()) generator->From(&payer->transform());
        generator->To(&transform()).Generate(flight, [](ResourceController* piece) {
          if (piece) engine::Destroy(&piece->sceneObject());
        });
      }
    }
  }
  // Checked again after the payment, so the step that clears the debt also unlocks. A pad that
  // owed nothing from the start comes straight here without paying.
  if (unlockCost.value <= 0 && tile) {
    tile->Unlock();
    // An interaction already back at None is left there; otherwise it would be sent to its end a
    // second time.
    if (interactionState != InteractionState::None) interactionState = InteractionState::End;
  }
}

// Runs for an unlock from any source, since it listens to the tile and not to the payment.
void TileUnlockInteractionTrigger::OnTileUnlock() {
  unlocked = true;
  onUnlock.Invoke();
  if (tile && tile->unlockedState)
    if (auto* animation = tile->unlockedState->GetComponent<engine::TweenAnimation>()) animation->RebuildAndPlay();
}

std::string TileUnlockInteractionTrigger::Key(const char* what) const { return PadKey(tile.get(), unlockCost, what); }

// The remainder is stored with the price it belongs to, so that loading can tell whether the price
// has changed since.
void TileUnlockInteractionTrigger::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  saveData.SetValue(Key("_value"), unlockCost.value);
  saveData.SetValue(Key("_price"), price);
}

// Both reads fall back to the present values, so a save without these keys passes the price check
// and changes nothing. With a saved price of 100 and a present one of 80, the saved remainder is
// ignored.
void TileUnlockInteractionTrigger::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  // A part payment of an older price is not owed against this one.
  if (saveData.GetValue(Key("_price"), price) != price) return;
  unlockCost.value = saveData.GetValue(Key("_value"), unlockCost.value);
  // Before Start the labels are left alone, because Start refreshes them itself.
  if (started()) UpdateCost(true);
}

static engine::TypeRegistration<TileUnlockInteractionTrigger> registration("TileUnlockInteractionTrigger", [](auto& t) {
  t.template Base<StepInteractionController>();
  t.Field("minSpend", &TileUnlockInteractionTrigger::minSpend);
  t.Field("maxSpend", &TileUnlockInteractionTrigger::maxSpend);
  t.Field("generator", &TileUnlockInteractionTrigger::generator);
  t.Field("tileCurrency", &TileUnlockInteractionTrigger::tileCurrency);
  t.Field("tilesRequiredToUnlock", &TileUnlockInteractionTrigger::tilesRequiredToUnlock);
  t.Field("unlockCost", &TileUnlockInteractionTrigger::unlockCost);
  t.Field("tileContainer", &TileUnlockInteractionTrigger::tileContainer);
  t.Field("costContainer", &TileUnlockInteractionTrigger::costContainer);
  t.Field("costLabel", &TileUnlockInteractionTrigger::costLabel);
  t.Field("coinIcon", &TileUnlockInteractionTrigger::coinIcon);
  t.Field("tileIcon", &TileUnlockInteractionTrigger::tileIcon);
  t.Field("progress", &TileUnlockInteractionTrigger::progress);
  t.Field("onUnlock", &TileUnlockInteractionTrigger::onUnlock);
  t.Field("onPay", &TileUnlockInteractionTrigger::onPay);
});

// Lists the keys a pad may write, for a pad that has not woken. They must stay the same as those
// in SaveState, which is why both go through PadKey.
static EntitySaveSystem::SavedKeysRegistration<TileUnlockInteractionTrigger> savedKeys(
    [](const TileUnlockInteractionTrigger& pad) {
      // Staged for the check, the pad has not looked for its tile yet.
      const TileController* tile = pad.GetComponentInParent<TileController>(true);
      return std::vector<std::string>{PadKey(tile, pad.unlockCost, "_value"), PadKey(tile, pad.unlockCost, "_price")};
    });
