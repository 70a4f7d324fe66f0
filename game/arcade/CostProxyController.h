#pragma once
// A place that is paid bit by bit: a price in one or more currencies and what
// is still owed of it. Payments take whole portions from the balances; when
// nothing is owed any more it announces the completion and owes the full
// price again. What is owed is saved, with the price it was owed against, so
// a partly paid point keeps its progress across launches and starts over only
// when its price really changes.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/idle/CurrencyAmount.h"
#include "game/idle/CurrencyAmountEventArgs.h"
#include "game/save/ISavedEntityListener.h"

class CostProxyController : public engine::Behaviour, public EntitySaveSystem::ISavedEntityListener {
 public:
  std::string prefix;
  engine::EventHandler<> OnUpdate;
  engine::EventHandler<> OnComplete;
  engine::EventHandler<IdleFramework::CurrencyAmountEventArgs> OnSpend;
  // The full price. Derived points compute it; a plain repeating point takes
  // it from the designer.
  std::vector<IdleFramework::CurrencyAmount> costs;

  virtual std::string Prefix() const { return prefix; }
  const std::vector<IdleFramework::CurrencyAmount>& Costs() const { return costs; }
  const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts; }

  void Awake() override;
  // Brings the price up to date; what is owed starts over only if it changed.
  virtual void UpdateCosts();
  // Owes the full price again.
  void ResetCurrentCosts();
  float CurrentTotalCost() const;
  virtual bool CanPayAnyAmount();
  // Offers every owed currency up to `amount`; takes are whole, never more
  // than is owed or held, never negative.
  virtual void TryPayAmount(float amount);
  virtual void OnCostPayed();

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 protected:
  std::vector<IdleFramework::CurrencyAmount> currentCosts;
  // The price the owed amounts belong to.
  std::vector<IdleFramework::CurrencyAmount> pricedAt;
};
