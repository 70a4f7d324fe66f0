#pragma once
// An upgrade the player buys one level at a time. From the bought level it
// derives the effective level, the price of the next level and whether it is
// available; upgrades can be chained on a base upgrade for their level,
// their base price and their unlocking.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "game/idle/IdleEntityController.h"
#include "game/idle/IncreaseMethod.h"
#include "game/idle/UnlockMethod.h"
#include "game/save/ISavedEntityListener.h"

namespace IdleFramework {

class AbstractUpgradeModel;
class CurrencyData;
class UpgradeData;
class UpgradeModifierController;

class UpgradeController : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
 public:
  enum class InheritPriceMethod { None = 0, CurrentPrice = 1, BasePrice = 2 };

  // Designer-set.
  std::string title;
  std::string icon;
  engine::Ref<IdleFramework::UpgradeData> upgradeData;
  engine::Ref<UpgradeController> baseUpgrade;
  engine::Ref<IdleFramework::CurrencyData> currency;
  IncreaseMethod baseUpgradeIncreaseMethod = IncreaseMethod::Value;
  float baseUpgradeIncrease = 1;
  float basePrice = 0;
  bool inheritLevel = false;
  InheritPriceMethod inheritPriceMethod = InheritPriceMethod::None;
  engine::Ref<AbstractUpgradeModel> upgradeModel;
  IncreaseMethod increaseMethod = IncreaseMethod::Value;
  float priceIncrease = 0;
  // The bought level (saved); -1 means "not set" and becomes 0 on creation.
  int level = -1;
  // Above 0: the cap of the effective level. -1: no limit. 0: never buyable.
  int maxLevel = -1;
  bool unlocked = true;
  UnlockMethod unlocksAtBaseUpgradeLevelMethod = UnlockMethod::Level;
  int unlocksAtBaseUpgradeLevel = -1;
  std::vector<engine::Ref<UpgradeModifierController>> modifiers;

  // Derived on each validation.
  int currentLevel = 0;
  int currentRelativeLevel = 0;
  float currentBasePrice = 0;
  float currentPrice = 0;
  bool unlockedInHierarchy = false;

  engine::EventHandler<> OnUpgrade;

  std::string EntityType() const override { return "Upgrade"; }

  IdleFramework::UpgradeData* UpgradeData() const { return upgradeData.get(); }
  std::string Title() const;
  std::string Icon() const;
  UpgradeController* BaseUpgrade() const { return baseUpgrade.get(); }
  float BasePrice() const { return basePrice; }
  float PriceIncrease() const { return priceIncrease; }
  int Level() const { return level; }
  int MaxLevel() const { return maxLevel; }
  int CurrentLevel() const { return currentLevel; }
  int CurrentRelativeLevel() const { return currentRelativeLevel; }
  float CurrentBasePrice() const { return currentBasePrice; }
  float CurrentPrice() const { return currentPrice; }
  const std::vector<engine::Ref<UpgradeModifierController>>& Modifiers() const { return modifiers; }
  UpgradeModifierController* MainModifier() const;
  bool Unlocked() const { return unlockedInHierarchy; }
  bool UnlockedSelf() const { return unlocked; }
  bool InheritLevel() const { return baseUpgrade && inheritLevel; }
  // The own currency, else the main currency's data asset.
  IdleFramework::CurrencyData* Currency() const;

  // Change-tracking writes: a real change validates the upgrade.
  void SetBasePrice(float value) { SetProperty(basePrice, value); }
  void SetPriceIncrease(float value) { SetProperty(priceIncrease, value); }
  void SetLevel(int value) { SetProperty(level, value); }
  void SetMaxLevel(int value) { SetProperty(maxLevel, value); }
  void SetUnlockedSelf(bool value) { SetProperty(unlocked, value); }

  float GetPriceAtLevel(int atLevel) const;
  bool TryGetModifier(const std::string& modifierId, UpgradeModifierController*& modifier) const;
  UpgradeModifierController* GetModifier(const std::string& modifierId) const;

  bool CanLevelUp() const;
  // The player can pay and CanLevelUp holds.
  bool CanUpgrade() const;
  // Takes the price and buys a level; stops silently when the balance is too
  // low. Callers ask CanUpgrade first.
  void Upgrade();
  void LevelUp();

  void Awake() override;
  void OnDestroy() override;
  void Validate() override;

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 private:
  void OnBaseUpgradeInvalidate(engine::Object* sender, const engine::EventArgs& args);
  std::string LevelKey() const { return prefix + "_level"; }
  engine::Ref<UpgradeController> listenedBase_;
};

}  // namespace IdleFramework
