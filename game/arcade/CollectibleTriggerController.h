#pragma once
// The carrier's sense for collectibles: every physics step it looks for
// collectibles within `radius` and announces each one that could be taken;
// once a collect controller asks for one, it takes it over and announces the
// collect.
#include <array>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/arcade/CollectEventArgs.h"

namespace engine {
class Collider;
}
class CollectibleController;

class CollectibleTriggerController : public engine::Behaviour {
 public:
  float radius = 0;
  engine::LayerMask layerMask;
  engine::EventHandler<CollectEventArgs> OnCollectIntent;
  engine::EventHandler<CollectEventArgs> OnCollect;

  virtual void Collect(CollectibleController* collectible);

  void FixedUpdate() override;

 private:
  void OnCollectibleCollect(engine::Object* sender, const CollectEventArgs& args);

  engine::Ref<CollectibleController> collectible;
  std::array<engine::Collider*, 10> results{};
  int numResults = 0;
};
