#pragma once
// The base of the feature controllers: a piece of content shown once all or
// any of a set of unlockables are open, and an optional hint until then.
// Derived controllers say which unlockables they watch and how they combine.
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class UnlockableController;

class FeatureController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Transform> hint;
  engine::HookableEvent<> onChange;

  // The last evaluated condition.
  bool Unlocked() const { return unlocked; }

  // Alive, unlocked and active in the hierarchy: an unlockable hidden with
  // its part of the world does not count.
  static bool IsOpen(const UnlockableController* u);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void UpdateState();

 protected:
  // The unlockables watched, in the order they are combined; an entry that
  // is gone is none.
  virtual std::vector<UnlockableController*> Watched() const = 0;
  // All of them, or any of them.
  virtual bool All() const = 0;

 private:
  void OnUnlock(engine::Object* sender, const engine::EventArgs& e);
  // The flag is set by the unlock before its look and the other listeners
  // have caught up; the condition is read a frame later.
  engine::Routine UpdateNextFrame();
  bool unlocked = false;
  std::vector<engine::Ref<UnlockableController>> subscribed;
};
