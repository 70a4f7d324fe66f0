/*
 * Serves as the lookup point of the idle economy: it finds currencies and upgrades in its lists,
 * moves money in and out of the main currency, and works out the current speed. Balances live in
 * the currency controllers, so the money methods read and write through them. Lookups skip empty
 * list entries and give null or false when nothing matches.
 */
#include "game/idle/IdleManager.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/LevelController.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeModifierController.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"

namespace IdleFramework {

// List order matters: the first entry is the main currency. If that entry is none, the result is
// null even when later entries are valid.
CurrencyController* IdleManager::MainCurrency() const { return currencies.empty() ? nullptr : currencies.front().get(); }

CurrencyController* IdleManager::RequireMainCurrency(const char* action) const {
  CurrencyController* main = MainCurrency();
  if (!main)
    engine::Log::Error(std::string("[IdleManager] ") + action + ": '" + sceneObject().Path() +
                       "' has no main currency (its currencies list is empty or its first entry is none)");
  return main;
}

float IdleManager::CurrentMoney() const {
  CurrencyController* main = RequireMainCurrency("CurrentMoney");
  return main ? main->Amount() : 0.0f;
}

CurrencyController* IdleManager::GetCurrency(const std::string& currencyId) const {
  for (const auto& c : currencies)
    if (c && c->id == currencyId) return c.get();
  return nullptr;
}

CurrencyController* IdleManager::GetCurrency(const CurrencyData* currencyData) const {
  // Without this check, a null argument would match the first controller that has no data asset.
  if (!currencyData) return nullptr;
  for (const auto& c : currencies)
    if (c && c->CurrencyData() == currencyData) return c.get();
  return nullptr;
}

bool IdleManager::TryGetUpgrade(const std::string& upgradeId, UpgradeController*& upgrade) const {
  // Cleared first, so a failed search leaves the caller with null and not with an older pointer.
  upgrade = nullptr;
  for (const auto& u : upgrades)
    if (u && u->id == upgradeId) {
      upgrade = u.get();
      return true;
    }
  return false;
}

void IdleManager::AddMoney(float value) {
  // There is no check on the sign or the result: adding -7 to a balance of 5 stores -2.
  // TryRemoveMoney is the call that refuses to go below zero.
  if (CurrencyController* main = RequireMainCurrency("AddMoney")) main->SetAmount(main->Amount() + value);
}

bool IdleManager::HasEnoughMoney(float value) const {
  CurrencyController* main = RequireMainCurrency("HasEnoughMoney");
  // No main currency means not enough money, even for a price of 0.
  return main && value <= main->Amount();
}

bool IdleManager::TryRemoveMoney(float value) {
  CurrencyController* main = RequireMainCurrency("TryRemoveMoney");
  if (!main) return false;
  float rest = main->Amount() - value;
  if (rest < 0) return false;
  main->SetAmount(rest);
  return true;
}

float IdleManager::CurrentSpeed() const {
  // Fast-forward replaces the whole calculation: the base speed, the modifiers and the cap below
  // are all ignored.
  if (fastForward) return fastForwardSpeedMultiplier;
  float speed = baseSpeedMultiplier;
  // A missing entry was reported at start; it counts as no change of speed.
  for (const auto& m : speedMultipliers)
    if (m) speed *= m->CurrentModifier();
  // The cap applies to the finished product: base 1 with modifiers 2 and 1.5 gives 3, which a cap
  // of 2.5 cuts to 2.5.
  return std::min(speed, maxAnimationSpeedMultiplier);
}

// Nothing is recomputed here, since CurrentSpeed works from the live values on each call; this
// only tells the listeners.
void IdleManager::Validate() { OnInvalidate.Invoke(this, engine::EventArgs{}); }

void IdleManager::Awake() { EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>::AddListener(this); }

void IdleManager::Start() {
  for (std::size_t i = 0; i < speedMultipliers.size(); ++i)
    if (!speedMultipliers[i])
      engine::Log::Error("[IdleManager] '" + sceneObject().Path() + "': speedMultipliers[" + std::to_string(i) +
                         "] is none; it is left out of the speed");
  Validate();
}

// The manager has no state of its own to write; each balance is saved by its CurrencyController.
void IdleManager::SaveState(EntitySaveSystem::SavedEntityData&) {}

void IdleManager::LoadSavedState(EntitySaveSystem::SavedEntityData&) {}

static engine::TypeRegistration<IdleManager> registration("IdleManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("playerLevel", &IdleManager::playerLevel);
  t.Field("currencies", &IdleManager::currencies);
  t.Field("upgrades", &IdleManager::upgrades);
  t.Field("baseSpeedMultiplier", &IdleManager::baseSpeedMultiplier);
  t.Field("maxAnimationSpeedMultiplier", &IdleManager::maxAnimationSpeedMultiplier);
  t.Field("speedMultipliers", &IdleManager::speedMultipliers);
  t.Field("fastForwardSpeedMultiplier", &IdleManager::fastForwardSpeedMultiplier);
  t.Method("AddMoney", &IdleManager::AddMoney);
  t.Method("SetFastForward", &IdleManager::SetFastForward);
});

}  // namespace IdleFramework
