#pragma once
// Marks a scene object as something that can interact, with its type bit.
#include "game/arcade/InteractionActorType.h"
#include "engine/scene/Behaviour.h"

class InteractionTrigger;
class InteractionController;

class InteractionActor : public engine::Behaviour {
 public:
  bool canInteract = true;
  InteractionActorType actorType = InteractionActorType::None;

  InteractionActorType ActorType() const { return actorType; }
  void SetActorType(InteractionActorType type) { actorType = type; }

  // A derived actor may refuse interactions; the base accepts all.
  virtual bool CanInteract() { return true; }
  virtual bool CanInteractWith(InteractionTrigger& trigger) { return true; }
  virtual bool CanInteractWith(InteractionController& controller) { return true; }
};
