#pragma once
// Shows what an unlockable still owes: per currency its icon and the amount
// in the short number form, refreshed after every take.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/CostProxyUIController.h"
#include "game/arcade/UnlockableController.h"

class UnlockableUIController : public engine::Behaviour {
 public:
  using Cost = CostProxyUIController::Cost;
  std::vector<Cost> costs;

  UnlockableController* unlockable() const { return unlockable_.get(); }
  void SetUnlockable(UnlockableController* u) { unlockable_ = u; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void UpdateState();

 private:
  void Unlockable_OnSpend(engine::Object* sender, const IdleFramework::CurrencyAmountEventArgs& e);
  engine::Ref<UnlockableController> unlockable_;
  engine::Ref<UnlockableController> subscribed_;
};
