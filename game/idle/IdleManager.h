#pragma once
// The scene's registry of the idle economy: its currencies (the first is the
// main one), its upgrades, the player's level and the speed of the idle
// simulation.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/save/ISavedEntityListener.h"

namespace IdleFramework {

class CurrencyController;
class CurrencyData;
class LevelController;
class UpgradeController;
class UpgradeModifierController;

class IdleManager : public SceneSingleton<IdleManager>, public EntitySaveSystem::ISavedEntityListener {
 public:
  engine::Ref<LevelController> playerLevel;
  std::vector<engine::Ref<CurrencyController>> currencies;
  std::vector<engine::Ref<UpgradeController>> upgrades;
  float baseSpeedMultiplier = 1;
  float maxAnimationSpeedMultiplier = 10;
  std::vector<engine::Ref<UpgradeModifierController>> speedMultipliers;
  float fastForwardSpeedMultiplier = 10;
  // Set every frame by the tap-to-fast-forward component.
  bool fastForward = false;
  engine::EventHandler<> OnInvalidate;

  const std::vector<engine::Ref<CurrencyController>>& Currencies() const { return currencies; }
  // The first listed currency; none when the list is empty.
  CurrencyController* MainCurrency() const;
  // The main currency's balance; 0 (with an error) when there is none.
  float CurrentMoney() const;
  LevelController* PlayerLevel() const { return playerLevel.get(); }
  bool FastForward() const { return fastForward; }
  void SetFastForward(bool value) { fastForward = value; }

  CurrencyController* GetCurrency(const std::string& id) const;
  CurrencyController* GetCurrency(const CurrencyData* currencyData) const;
  bool TryGetUpgrade(const std::string& id, UpgradeController*& upgrade) const;

  void AddMoney(float value);
  bool HasEnoughMoney(float value) const;
  bool TryRemoveMoney(float value);

  // The fast-forward speed while fast-forwarding, else the capped product of
  // the base speed and the speed modifiers.
  float CurrentSpeed() const;

  void Validate();

  void Awake() override;
  void Start() override;

  // The manager registers like every saved component but keeps nothing.
  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 private:
  CurrencyController* RequireMainCurrency(const char* action) const;
};

}  // namespace IdleFramework
