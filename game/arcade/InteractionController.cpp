/*
 * Drives an interaction as a state machine: Update calls the handler of the current state,
 * Interact arms Begin, and EndInteraction requests End. The base end handler returns the state to
 * None. With allowMultiple, each actor gets its own component on the same scene object, which
 * points back to its owner and leaves the owner's list when it ends.
 */
#include "game/arcade/InteractionController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"

void InteractionController::SetCurrentTrigger(InteractionTrigger* t) { currentTrigger_ = t; }
void InteractionController::SetCurrentActor(InteractionActor* a) {
  currentActor_ = a;
  // Tells an actor that was set and has since been destroyed from one that was never set, since
  // currentActor_ reads as null in both cases.
  hadActor_ = a != nullptr;
}

void InteractionController::EndIfActorGone() {
  if (interactionState == InteractionState::None || !hadActor_ || currentActor_) return;
  interactionState = InteractionState::End;
  OnInteractionEnd();
}

InteractionController* InteractionController::GetInstance() {
  auto* instance = static_cast<InteractionController*>(sceneObject().AddComponent(GetType()));
  // This back pointer is what makes OnInteractionEnd destroy the component instead of resetting it
  // for reuse.
  if (instance) instance->main_ = this;
  return instance;
}

bool InteractionController::CanInteractWith(InteractionActor& actor) {
  // Without allowMultiple, a controller that holds an actor refuses everyone, including that same
  // actor.
  return IsInteractable() && (allowMultiple || !currentActor_);
}

bool InteractionController::IsInteractingWith(InteractionActor& actor) {
  if (allowMultiple) {
    for (auto& [a, c] : instances_)
      if (a.get() == &actor) return true;
    return false;
  }
  return currentActor_.get() == &actor;
}

void InteractionController::Update() {
  if (interactionState == InteractionState::None) return;
  // An interaction that never had an actor passes this test and carries on; only one whose actor
  // has vanished ends here.
  if (hadActor_ && !currentActor_) {
    EndIfActorGone();
    return;
  }
  InteractionTrigger* trigger = currentTrigger_.get();
  // An interaction never outlives its trigger.
  if (!trigger || !trigger->isActiveAndEnabled()) {
    interactionState = InteractionState::End;
    OnInteractionEnd();
    return;
  }
  switch (interactionState) {
    case InteractionState::Begin: OnInteractionBegin(); break;
    case InteractionState::TransitionIn: OnInteractionTransitionIn(); break;
    case InteractionState::Interacting: OnInteraction(); break;
    case InteractionState::TransitionOut: OnInteractionTransitionOut(); break;
    case InteractionState::End: OnInteractionEnd(); break;
    case InteractionState::None: break;
  }
}

void InteractionController::OnInteractionEnd() {
  // Cleared before anything else, so an instance that is about to be destroyed does nothing more
  // in Update.
  interactionState = InteractionState::None;
  if (InteractionController* owner = main_.get()) {
    InteractionActor* actor = currentActor_.get();
    // If this instance's own actor is gone, actor is null and the first test still removes the
    // entry, along with any others whose actor has vanished.
    std::erase_if(owner->instances_, [actor](const auto& entry) { return !entry.first || entry.first.get() == actor; });
    engine::Destroy(this);
    return;
  }
  currentTrigger_ = nullptr;
  currentActor_ = nullptr;
  hadActor_ = false;
}

InteractionController* InteractionController::GetInstance(InteractionActor& actor) {
  InteractionController* chosen = this;
  if (allowMultiple) {
    chosen = nullptr;
    for (auto& [a, c] : instances_)
      if (a.get() == &actor && c) chosen = c.get();
    if (!chosen) {
      // A stale entry (its instance already gone) is replaced.
      std::erase_if(instances_, [&actor](const auto& e) { return e.first.get() == &actor || !e.first; });
      chosen = GetInstance();
      if (!chosen) return this;
      instances_.emplace_back(&actor, chosen);
    }
  }
  chosen->currentActor_ = &actor;
  chosen->hadActor_ = true;
  return chosen;
}

void InteractionController::Interact() {
  // A call during a running interaction is ignored before the interactable test, so it does not
  // count as a failure.
  if (interactionState != InteractionState::None) return;
  if (!IsInteractable()) {
    OnInteractionFailed();
    return;
  }
  // Only the state changes here; OnInteractionBegin runs from a later Update, provided the trigger
  // is set and enabled by then.
  interactionState = InteractionState::Begin;
}

void InteractionController::EndInteraction() {
  // The end handler likewise runs from Update, and an idle controller stays idle.
  if (interactionState != InteractionState::None) interactionState = InteractionState::End;
}

static engine::TypeRegistration<InteractionController> registration("InteractionController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("interactionType", &InteractionController::interactionType);
  t.Field("interactable", &InteractionController::interactable);
  t.Field("allowMultiple", &InteractionController::allowMultiple);
  t.Method("Interact", &InteractionController::Interact);
  t.Method("EndInteraction", &InteractionController::EndInteraction);
});
