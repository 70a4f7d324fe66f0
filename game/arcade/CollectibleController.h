#pragma once
// A resource piece lying in the world, waiting to be picked up. It cannot be
// taken during its collect delay, and it is collected once.
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/CollectEventArgs.h"
#include "game/arcade/ResourceController.h"

namespace engine {
class Transform;
}

class CollectibleController : public engine::Behaviour {
 public:
  engine::Ref<ResourceController> resource;
  float collectDelay = 1;
  engine::EventHandler<CollectEventArgs> OnCollect;

  bool Interactable() const { return interactable; }
  bool Collected() const { return collected; }

  // Marks it collected and raises OnCollect, once; `target` is for derived
  // collectibles.
  virtual void Collect(engine::Transform* target);

  // Collects every registered collectible (interactable or not) and takes
  // them out of the registry.
  static void CollectAll(engine::Transform* target);
  static std::vector<CollectibleController*> GetAllCollectibles();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WaitForDelay(float seconds);

  bool interactable = false;
  bool collected = false;
  // Game time at which the delay is over: a collectible switched off during
  // its delay still becomes collectable when that time has passed.
  double readyAt = 0;
  static inline std::vector<engine::Ref<CollectibleController>> collectibles;
};
