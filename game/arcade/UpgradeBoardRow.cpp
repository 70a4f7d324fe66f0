/*
 * Keeps a row of labels and a button in step with one upgrade. While enabled it listens to the
 * upgrade and to the currency of its price, and either one's OnInvalidate leads through OnChange
 * to a full redraw in UpdateState. A click runs Buy.
 */
#include "game/arcade/UpgradeBoardRow.h"

#include "engine/data/Reflect.h"
#include "game/idle/Extensions.h"

void UpgradeBoardRow::OnEnable() {
  if (upgrade) {
    // The subscribed references record what was joined, so OnDisable detaches from those objects
    // even if upgrade or its currency has been changed in between.
    subscribedUpgrade_ = upgrade;
    subscribedUpgrade_->OnInvalidate.Add(this, &UpgradeBoardRow::OnChange);
    // The price's currency changes with every payment elsewhere; the button
    // follows what the player holds.
    if (IdleFramework::CurrencyData* currency = upgrade->Currency()) {
      subscribedCurrency_ = currency;
      subscribedCurrency_->OnInvalidate.Add(this, &UpgradeBoardRow::OnChange);
    }
  }
  if (buyButton) buyButton->onClick.AddListener(this, &UpgradeBoardRow::Buy);
  UpdateState();
}

void UpgradeBoardRow::OnDisable() {
  if (subscribedUpgrade_) subscribedUpgrade_->OnInvalidate.Remove(this, &UpgradeBoardRow::OnChange);
  if (subscribedCurrency_) subscribedCurrency_->OnInvalidate.Remove(this, &UpgradeBoardRow::OnChange);
  subscribedUpgrade_ = nullptr;
  subscribedCurrency_ = nullptr;
  if (buyButton) buyButton->onClick.RemoveListener(this, &UpgradeBoardRow::Buy);
}

void UpgradeBoardRow::Start() { UpdateState(); }

void UpgradeBoardRow::OnChange(engine::Object*, const engine::EventArgs&) { UpdateState(); }

void UpgradeBoardRow::Buy() {
  // CanUpgrade is asked again because Buy is also registered as a callable method and can run
  // without the button. The row is not redrawn here; that is left to OnChange.
  if (upgrade && upgrade->CanUpgrade()) upgrade->Upgrade();
}

void UpgradeBoardRow::UpdateState() {
  if (!upgrade) return;
  if (titleLabel) titleLabel->SetText(upgrade->Title());
  // Levels count from 0 inside and from 1 on screen: level 0 reads "Lv 1".
  if (levelLabel) levelLabel->SetText("Lv " + std::to_string(upgrade->CurrentLevel() + 1));
  // Looks at the level cap alone, so a price the player cannot afford still shows as a number
  // while the button is disabled.
  const bool capped = !upgrade->CanLevelUp();
  if (priceLabel) priceLabel->SetText(capped ? "MAX" : IdleFramework::Extensions::FormatCoins(upgrade->CurrentPrice()));
  if (buyButton) buyButton->SetInteractable(upgrade->CanUpgrade());
}

static engine::TypeRegistration<UpgradeBoardRow> registration("UpgradeBoardRow", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("upgrade", &UpgradeBoardRow::upgrade);
  t.Field("titleLabel", &UpgradeBoardRow::titleLabel);
  t.Field("levelLabel", &UpgradeBoardRow::levelLabel);
  t.Field("priceLabel", &UpgradeBoardRow::priceLabel);
  t.Field("buyButton", &UpgradeBoardRow::buyButton);
  t.Method("Buy", &UpgradeBoardRow::Buy);
});
