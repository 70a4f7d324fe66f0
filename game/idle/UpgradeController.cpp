/*
 * Sells levels of an upgrade and derives its effective level, unlock state and price. Upgrade
 * takes the payment and then calls LevelUp, which raises the upgrade's own level, marks it for
 * saving and fires OnUpgrade. Validate turns that level, together with the base upgrade's derived
 * values, into the current ones and then invalidates. An upgrade built on another listens to its
 * base from Awake to OnDestroy and validates again whenever the base invalidates, so changes flow
 * from base to dependent.
 */
#include "game/idle/UpgradeController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/AbstractUpgradeModel.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/idle/UpgradeData.h"
#include "game/idle/UpgradeModifierController.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"

namespace IdleFramework {

using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

std::string UpgradeController::Title() const { return upgradeData ? upgradeData->Title() : title; }

std::string UpgradeController::Icon() const { return upgradeData ? upgradeData->Icon() : icon; }

UpgradeModifierController* UpgradeController::MainModifier() const {
  return modifiers.empty() ? nullptr : modifiers.front().get();
}

// Falls back to the main currency's data when no currency is set; null when there is no manager or
// no main currency.
IdleFramework::CurrencyData* UpgradeController::Currency() const {
  if (currency) return currency.get();
  IdleManager* manager = IdleManager::Instance();
  CurrencyController* main = manager ? manager->MainCurrency() : nullptr;
  return main ? main->CurrencyData() : nullptr;
}

float UpgradeController::GetPriceAtLevel(int atLevel) const {
  // A model, when set, replaces the built-in growth entirely, including increaseMethod and
  // priceIncrease.
  if (upgradeModel) return upgradeModel->GetPriceAtLevel(*this, atLevel);
  switch (increaseMethod) {
    case IncreaseMethod::Value:
      return currentBasePrice + priceIncrease * static_cast<float>(atLevel);
    case IncreaseMethod::Percent:
      // Here the increase is a share added to 1: a base of 100 with 0.1 costs 100 × 1.1² = 121 at
      // level 2. Under Value, an increase of 10 would give 120.
      return currentBasePrice * std::pow(1.0f + priceIncrease, static_cast<float>(atLevel));
  }
  return currentBasePrice;
}

bool UpgradeController::TryGetModifier(const std::string& modifierId, UpgradeModifierController*& modifier) const {
  modifier = GetModifier(modifierId);
  return modifier != nullptr;
}

UpgradeModifierController* UpgradeController::GetModifier(const std::string& modifierId) const {
  for (const auto& m : modifiers)
    if (m && m->id == modifierId) return m.get();
  return nullptr;
}

bool UpgradeController::CanLevelUp() const {
  // A negative maxLevel means no top. The test uses currentLevel, which may include levels
  // inherited from the base, so those count towards the top as well.
  return (maxLevel < 0 || currentLevel < maxLevel) && unlockedInHierarchy;
}

bool UpgradeController::CanUpgrade() const {
  // Stays false when there is neither an own currency nor a manager, so nothing can be bought
  // then.
  bool canPay = false;
  if (currency) {
    canPay = currency->Amount() >= currentPrice;
  } else if (IdleManager* manager = IdleManager::Instance()) {
    canPay = manager->HasEnoughMoney(currentPrice);
  }
  return canPay && CanLevelUp();
}

void UpgradeController::Upgrade() {
  if (currency) {
    // The currency field holds shared data; the balance is changed through the controller found
    // for it.
    CurrencyController* controller = currency->Currency();
    if (!controller) {
      engine::Log::Error("[UpgradeController] '" + sceneObject().Path() + "': the idle manager has no controller for '" +
                         currency->name() + "'; nothing was bought");
      return;
    }
    // An exact balance is enough: 50 against a price of 50 leaves 0 and goes through, while 49
    // returns with the balance unchanged.
    float rest = controller->Amount() - currentPrice;
    if (rest < 0) return;
    controller->SetAmount(rest);
  } else {
    IdleManager* manager = IdleManager::Instance();
    if (!manager) {
      engine::Log::Error("[UpgradeController] '" + sceneObject().Path() +
                         "' pays with the main currency, but there is no IdleManager; nothing was bought");
      return;
    }
    // The manager does the test and the withdrawal in one call, and a refusal ends the purchase
    // before any level is gained.
    if (!manager->TryRemoveMoney(currentPrice)) return;
  }
  LevelUp();
}

// Takes no payment, so calling it directly grants a level for free. It counts from the upgrade's
// own level, not from currentLevel with its inherited part.
void UpgradeController::LevelUp() {
  SetLevel(level + 1);
  Saves::SetDirty(this, false);
  OnUpgrade.Invoke(this, engine::EventArgs{});
}

void UpgradeController::Awake() {
  Saves::AddListener(this);
  // A level of -1 means "not set"; left as it is, it would pull the effective level and the price
  // below their starting point.
  if (level == -1) level = 0;
  if (baseUpgrade) {
    // Remembers which base was subscribed to, so OnDestroy leaves that one even if baseUpgrade has
    // been reassigned since.
    listenedBase_ = baseUpgrade;
    baseUpgrade->OnInvalidate.Add(this, &UpgradeController::OnBaseUpgradeInvalidate);
  }
}

// The base keeps its own list of listeners; a destroyed upgrade must leave it.
void UpgradeController::OnDestroy() {
  if (listenedBase_) listenedBase_->OnInvalidate.Remove(this, &UpgradeController::OnBaseUpgradeInvalidate);
  listenedBase_ = nullptr;
}

void UpgradeController::OnBaseUpgradeInvalidate(engine::Object*, const engine::EventArgs&) { Validate(); }

void UpgradeController::Validate() {
  UpgradeController* base = baseUpgrade.get();
  // Own level 2 on a base at 3 gives 5 when levels are inherited. With maxLevel 4, currentLevel
  // becomes 4 while currentRelativeLevel stays 2, and the stored level itself is not capped.
  int effective = level + (InheritLevel() ? base->currentLevel : 0);
  if (maxLevel > 0) {
    currentLevel = std::min(effective, maxLevel);
    currentRelativeLevel = std::min(level, maxLevel);
  } else {
    currentLevel = effective;
    currentRelativeLevel = level;
  }

  if (!base) {
    unlockedInHierarchy = unlocked;
  } else {
    int threshold = unlocksAtBaseUpgradeLevelMethod == UnlockMethod::MaxLevel ? base->maxLevel : unlocksAtBaseUpgradeLevel;
    // Both conditions must hold: with a threshold of 5, a base at level 4 keeps this upgrade
    // locked even when its own unlocked flag is set.
    unlockedInHierarchy = unlocked && base->currentLevel >= threshold;
  }

  float price = basePrice;
  if (base && inheritPriceMethod != InheritPriceMethod::None) {
    // CurrentPrice takes what the base costs at its present level; the other choice takes the
    // base's currentBasePrice, which includes whatever it inherited but not its level growth.
    float inherited = inheritPriceMethod == InheritPriceMethod::CurrentPrice ? base->currentPrice : base->currentBasePrice;
    // The own basePrice is replaced, not added to: an inherited 100 becomes 150 under Percent with
    // 1.5, or 120 under Value with 20.
    if (baseUpgradeIncreaseMethod == IncreaseMethod::Percent) price = inherited * baseUpgradeIncrease;
    else if (baseUpgradeIncreaseMethod == IncreaseMethod::Value) price = inherited + baseUpgradeIncrease;
  }
  currentBasePrice = price;
  // Must follow the level and base price steps, since the built-in formula reads currentBasePrice
  // and is given currentLevel.
  currentPrice = GetPriceAtLevel(currentLevel);

  // The data object and then the listeners come last, so both see finished values; a dependent
  // upgrade reads this one's level and prices in its own Validate.
  if (upgradeData) upgradeData->Validate(*this);
  Invalidate();
}

// Only the own level is stored; the effective level, unlock state and prices are derived again
// from it.
void UpgradeController::SaveState(EntitySaveSystem::SavedEntityData& saveData) { saveData.SetValue(LevelKey(), level); }

void UpgradeController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  // The present level is handed over as the fallback value. Validating right after brings the
  // derived values in line with the loaded level.
  level = saveData.GetValue(LevelKey(), level);
  Validate();
}

static engine::EnumRegistration<UpgradeController::InheritPriceMethod> inheritPriceRegistration(
    "UpgradeController.InheritPriceMethod", {{"None", UpgradeController::InheritPriceMethod::None},
                                             {"CurrentPrice", UpgradeController::InheritPriceMethod::CurrentPrice},
                                             {"BasePrice", UpgradeController::InheritPriceMethod::BasePrice}});

static engine::TypeRegistration<UpgradeController> registration("UpgradeController", [](auto& t) {
  t.template Base<IdleEntityController>();
  t.Order(-10);
  t.Field("title", &UpgradeController::title);
  t.Field("icon", &UpgradeController::icon);
  t.Field("upgradeData", &UpgradeController::upgradeData);
  t.Field("baseUpgrade", &UpgradeController::baseUpgrade);
  t.Field("currency", &UpgradeController::currency);
  t.Field("baseUpgradeIncreaseMethod", &UpgradeController::baseUpgradeIncreaseMethod);
  t.Field("baseUpgradeIncrease", &UpgradeController::baseUpgradeIncrease);
  t.Field("basePrice", &UpgradeController::basePrice);
  t.Field("inheritLevel", &UpgradeController::inheritLevel);
  t.Field("inheritPriceMethod", &UpgradeController::inheritPriceMethod);
  t.Field("upgradeModel", &UpgradeController::upgradeModel);
  t.Field("increaseMethod", &UpgradeController::increaseMethod);
  t.Field("priceIncrease", &UpgradeController::priceIncrease);
  t.Field("level", &UpgradeController::level);
  t.Field("maxLevel", &UpgradeController::maxLevel);
  t.Field("unlocked", &UpgradeController::unlocked);
  t.Field("unlocksAtBaseUpgradeLevelMethod", &UpgradeController::unlocksAtBaseUpgradeLevelMethod);
  t.Field("unlocksAtBaseUpgradeLevel", &UpgradeController::unlocksAtBaseUpgradeLevel);
  t.Field("modifiers", &UpgradeController::modifiers);
  t.Method("Upgrade", &UpgradeController::Upgrade);
  t.Method("LevelUp", &UpgradeController::LevelUp);
});

}  // namespace IdleFramework
