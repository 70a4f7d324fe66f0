#pragma once
// Something locked until its price has been paid once: a new area, a machine,
// a tile of floor. Payments follow the cost points' rule; when nothing is
// owed any more it unlocks, for good unless something locks it again. It
// shows a locked or an unlocked look and saves its flag and what is owed,
// with the price it is owed against, so a part payment survives a launch and
// is dropped only when the designer changes the price.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/idle/CurrencyAmount.h"
#include "game/idle/CurrencyAmountEventArgs.h"
#include "game/save/ISavedEntityListener.h"

class UnlockableController : public engine::Behaviour, public EntitySaveSystem::ISavedEntityListener {
 public:
  std::string prefix;
  // Whether payments may be made at all.
  bool unlockable = true;
  bool unlocked = false;
  std::vector<IdleFramework::CurrencyAmount> costs;
  engine::Ref<engine::Transform> lockedState;
  engine::Ref<engine::Transform> unlockedState;
  engine::HookableEvent<> onUnlock;
  engine::EventHandler<IdleFramework::CurrencyAmountEventArgs> OnSpend;
  engine::EventHandler<> OnUnlock;

  bool Unlocked() const { return unlocked; }
  void SetUnlocked(bool value);
  const std::vector<IdleFramework::CurrencyAmount>& Costs() const { return costs; }
  const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts; }
  // "unlock" when no prefix is set.
  std::string Prefix() const { return prefix.empty() ? std::string("unlock") : prefix; }

  void Awake() override;
  void Start() override;
  virtual void Lock();
  virtual void Unlock();
  // Shows exactly the look that fits the flag.
  virtual void UpdateState(bool instant);

  float CurrentTotalCost() const;
  bool CanPayAnyAmount() const;
  // Offers every owed currency up to `amount`; unlocks once nothing is owed.
  void TryPayAmount(float amount);

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 protected:
  std::vector<IdleFramework::CurrencyAmount> currentCosts;
  // The price the owed amounts belong to.
  std::vector<IdleFramework::CurrencyAmount> pricedAt;
};
