#pragma once
// Owns a trigger volume: notices actors entering and leaving, filters them
// by type, queues the ones that cannot interact yet and starts and ends the
// interaction on its controller.
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionActorType.h"
#include "game/arcade/InteractionType.h"

class InteractionActor;
class InteractionController;

class InteractionTrigger : public engine::Behaviour {
 public:
  ::InteractionType interactionType = ::InteractionType::Default;
  // A mask of actor types; -1 accepts every actor.
  InteractionActorType actorType = InteractionActorType::Player;
  engine::Ref<InteractionController> controller;
  engine::EventHandler<> OnEnter;
  engine::EventHandler<> OnExit;

  InteractionActorType ActorType() const { return actorType; }
  const std::vector<engine::Ref<InteractionActor>>& queue() const { return queue_; }
  const std::vector<engine::Ref<InteractionActor>>& actors() const { return actors_; }

  // Overridable slots, in order.
  virtual void EnableInteraction(InteractionActor& actor);
  virtual void DisableInteraction(InteractionActor& actor);

  bool AcceptActor(const InteractionActor& actor) const;
  bool CanInteractWith(InteractionActor& actor);
  void AddActor(InteractionActor& actor);
  void TryRemoveActor(InteractionActor& actor);

  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<InteractionActor>> queue_;
  std::vector<engine::Ref<InteractionActor>> actors_;
};
