#pragma once
// Keeps one currency's balance, saves it and mirrors it into the currency's
// data asset whenever it changes.
#include <string>

#include "engine/scene/Ref.h"
#include "game/idle/IdleEntityController.h"
#include "game/save/ISavedEntityListener.h"

namespace IdleFramework {

class CurrencyData;

class CurrencyController : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
 public:
  engine::Ref<IdleFramework::CurrencyData> currencyData;
  // Designer-set starting balance; -1 means "not set" and becomes 0 on creation.
  float amount = -1;

  std::string EntityType() const override { return "Currency"; }

  IdleFramework::CurrencyData* CurrencyData() const { return currencyData.get(); }
  std::string Title() const;
  std::string Icon() const;
  float Amount() const { return amount; }

  // The balance write: validates only on a real change, but always marks the
  // saved entity dirty.
  void SetAmount(float value);
  // No check: a negative argument may take the balance below zero.
  void AddAmount(float value);
  // Refuses, changing nothing, when the balance would fall below zero.
  bool TryRemoveAmount(float value);

  void Awake() override;
  void Validate() override;

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 private:
  std::string AmountKey() const { return prefix + "_amount"; }
};

}  // namespace IdleFramework
