#pragma once
// A layer of a stage (an area, a way on) that is open once the unlockable
// on the same object has been paid.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/UnlockableController.h"

class StageLayerController : public engine::Behaviour {
 public:
  UnlockableController* unlockable() const { return unlockable_.get(); }
  void SetUnlockable(UnlockableController* u) { unlockable_ = u; }
  // False without an unlockable.
  bool Unlocked() const { return unlockable_ && unlockable_->Unlocked(); }

  void Awake() override { unlockable_ = GetComponent<UnlockableController>(); }

 private:
  engine::Ref<UnlockableController> unlockable_;
};
