#pragma once
// Takes the collectibles of its type that the carrier's trigger senses:
// asks the trigger for each one it has room for, then runs its behaviour on
// the collectible's piece and removes the collectible.
#include "engine/scene/Ref.h"
#include "game/arcade/CollectController.h"
#include "game/arcade/CollectibleController.h"
#include "game/arcade/CollectibleTriggerController.h"

class CollectibleCollectController : public CollectController<CollectibleController> {
 public:
  engine::Ref<CollectibleTriggerController> trigger;

  bool CanCollect() override;
  bool CanCollect(CollectibleController* item) override;
  bool TryCollect(CollectibleController* item) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCollectIntent(engine::Object* sender, const CollectEventArgs& args);
  void OnCollect(engine::Object* sender, const CollectEventArgs& args);
  // The trigger we listen to (the field may change while enabled).
  engine::Ref<CollectibleTriggerController> subscribed;
};
