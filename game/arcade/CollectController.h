#pragma once
// Decides what happens to a sensed piece of one resource type: it flies into
// the carrier, its amount is re-emitted by a generator, or it is piled on the
// carrier's stack; its amount may be credited to its currency on arrival.
//
// Every piece is credited exactly once: the controller claims the piece
// first (a second controller of the same type finds it taken), and the
// completion actions hold copies of what they need rather than this
// controller, so a controller or piece destroyed on the way loses nothing.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/CollectBehaviourType.h"
#include "game/arcade/ResourceGenerator.h"
#include "game/arcade/ResourceStackController.h"
#include "game/arcade/ResourceType.h"

// The behaviours, shared by the collect controllers of every item type.
class CollectControllerBase : public engine::Behaviour {
 public:
  engine::Ref<ResourceType> resourceType;
  CollectBehaviourType behaviour = CollectBehaviourType::Collect;
  engine::Ref<ResourceGenerator> generator;
  engine::Ref<ResourceStackController> stack;
  bool addToCurrency = false;

  // Room for one more piece (the stack behaviour needs a stack that fits it).
  bool CanCollectAny() const;

 protected:
  void TryAddToCurrency(const ResourceController* resource) const;
  // Pulls the piece in, credits it, then destroys it.
  void DoCollect(ResourceController& resource);
  // Generates the piece's amount in portions, crediting each on arrival;
  // the piece is left with nothing.
  void DoGenerate(ResourceController& resource);
  // Piles the piece on the stack and credits it once it has landed.
  void DoStack(ResourceController& resource);
  // Runs the behaviour on a claimed piece.
  void Run(ResourceController& resource);
};

template <class T>
class CollectController : public CollectControllerBase {
 public:
  virtual bool CanCollect() = 0;
  virtual bool CanCollect(T* item) = 0;
  virtual bool TryCollect(T* item) = 0;
};
