#pragma once
// Runs one interaction through the state cycle, one handler per frame.
// Derived controllers give the interaction its meaning by overriding the
// handlers; a multi-actor controller serves each actor through its own
// per-actor instance (a new component of the same concrete type).
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionState.h"
#include "game/arcade/InteractionType.h"

class InteractionActor;
class InteractionTrigger;

class InteractionController : public engine::Behaviour {
 public:
  ::InteractionType interactionType = ::InteractionType::Default;
  bool interactable = true;
  bool allowMultiple = false;
  InteractionState interactionState = InteractionState::None;

  ::InteractionType InteractionType() const { return interactionType; }
  bool IsInteracting() const { return interactionState != InteractionState::None; }
  InteractionTrigger* currentTrigger() const { return currentTrigger_.get(); }
  void SetCurrentTrigger(InteractionTrigger* t);
  InteractionActor* currentActor() const { return currentActor_.get(); }
  void SetCurrentActor(InteractionActor* a);
  InteractionController* main() const { return main_.get(); }
  // The per-actor instances of a multi-actor controller, in creation order.
  const std::vector<std::pair<engine::Ref<InteractionActor>, engine::Ref<InteractionController>>>& instances() const {
    return instances_;
  }

  // Overridable slots, in order.
  virtual bool IsInteractable() { return interactable; }
  void Awake() override {}
  void Start() override {}
  virtual InteractionController* GetInstance();
  virtual bool CanInteractWith(InteractionActor& actor);
  virtual bool IsInteractingWith(InteractionActor& actor);
  // The state dispatcher.
  void Update() override;
  virtual void OnInteractionFailed() {}
  virtual void OnInteractionBegin() { interactionState = InteractionState::TransitionIn; }
  virtual void OnInteractionTransitionIn() { interactionState = InteractionState::Interacting; }
  virtual void OnInteraction() {}
  virtual void OnInteractionTransitionOut() { interactionState = InteractionState::End; }
  virtual void OnInteractionEnd();

  // The instance that serves `actor`; its current actor becomes `actor`.
  InteractionController* GetInstance(InteractionActor& actor);
  void Interact();
  void EndInteraction();
  // An actor destroyed inside the volume never leaves it, so its interaction
  // is ended here (by the dispatcher, and by a trigger about to start the next
  // actor); otherwise the controller would stay busy with nobody.
  void EndIfActorGone();

 private:
  engine::Ref<InteractionTrigger> currentTrigger_;
  engine::Ref<InteractionActor> currentActor_;
  std::vector<std::pair<engine::Ref<InteractionActor>, engine::Ref<InteractionController>>> instances_;
  engine::Ref<InteractionController> main_;
  bool hadActor_ = false;
};
