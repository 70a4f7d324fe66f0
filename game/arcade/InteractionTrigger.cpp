/*
 * Turns colliders entering and leaving the volume into interactions on the controller. An accepted
 * actor either starts at once or waits in the queue, which the per-frame update retries; leaving
 * ends its interaction or takes it off the queue. The separate list of present actors decides when
 * the enter and exit events fire. Starting and ending only set the instance's state, and the
 * controller's own update runs the handlers.
 */
#include "game/arcade/InteractionTrigger.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionController.h"

namespace {
InteractionActor* ActorOf(engine::Collider& collider) {
  return collider.GetComponentInParent<InteractionActor>(true);
}
}  // namespace

void InteractionTrigger::EnableInteraction(InteractionActor& actor) {
  // Must come before the instance is chosen, so that a controller still held by a destroyed actor
  // is released first.
  controller->EndIfActorGone();
  InteractionController* instance = controller->GetInstance(actor);
  instance->SetCurrentTrigger(this);
  // A running interaction is not restarted; it has only taken this trigger as its current one.
  if (instance->interactionState != InteractionState::None) return;
  if (!instance->IsInteractable()) {
    instance->OnInteractionFailed();
    return;
  }
  instance->interactionState = InteractionState::Begin;
}

void InteractionTrigger::DisableInteraction(InteractionActor& actor) {
  InteractionController* instance = controller->GetInstance(actor);
  // Jumps straight to End from whichever state is active, so the transition-out step is skipped.
  // An idle instance stays at None.
  if (instance->interactionState != InteractionState::None) instance->interactionState = InteractionState::End;
}

bool InteractionTrigger::AcceptActor(const InteractionActor& actor) const {
  auto filter = static_cast<std::int32_t>(actorType);
  // The test for -1 is needed because an actor of type 0 shares no bit with any mask. With filter
  // 5, type 4 passes (5 & 4 = 4) and type 2 does not (5 & 2 = 0).
  return filter == -1 || (filter & static_cast<std::int32_t>(actor.actorType)) != 0;
}

bool InteractionTrigger::CanInteractWith(InteractionActor& actor) {
  return actor.CanInteract() && actor.CanInteractWith(*this) && actor.CanInteractWith(*controller) &&
         controller->CanInteractWith(actor);
}

void InteractionTrigger::AddActor(InteractionActor& actor) {
  // Duplicates are kept, and removal takes out one entry at a time, so an actor added twice must
  // be removed twice before OnExit can fire.
  actors_.emplace_back(&actor);
  if (actors_.size() == 1) OnEnter.Invoke(this, {});
}

void InteractionTrigger::TryRemoveActor(InteractionActor& actor) {
  auto it = std::find_if(actors_.begin(), actors_.end(), [&](const auto& a) { return a.get() == &actor; });
  if (it == actors_.end()) return;
  actors_.erase(it);
  if (actors_.empty()) OnExit.Invoke(this, {});
}

void InteractionTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!controller) return;
  InteractionActor* actor = ActorOf(other);
  if (!actor || !AcceptActor(*actor)) return;
  if (CanInteractWith(*actor)) EnableInteraction(*actor);
  else if (controller->currentActor() != actor) queue_.emplace_back(actor);
  AddActor(*actor);
}

void InteractionTrigger::OnTriggerExit(engine::Collider& other) {
  if (!controller) return;
  InteractionActor* actor = ActorOf(other);
  if (!actor) return;
  if (controller->IsInteractingWith(*actor)) {
    DisableInteraction(*actor);
  } else {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& a) { return a.get() == actor; });
    if (it != queue_.end()) queue_.erase(it);
  }
  TryRemoveActor(*actor);
}

void InteractionTrigger::Update() {
  // Queued actors whose object is gone have nothing left to start.
  engine::DropDead(queue_);
  // An actor destroyed inside the volume never reports leaving it.
  if (!actors_.empty()) {
    engine::DropDead(actors_);
    if (actors_.empty()) OnExit.Invoke(this, {});
  }
  if (queue_.empty() || !controller) return;
  // The latest arrival is served first, and at most one queued actor starts per frame.
  InteractionActor* newest = queue_.back().get();
  if (CanInteractWith(*newest)) {
    queue_.pop_back();
    EnableInteraction(*newest);
  }
}

void InteractionTrigger::OnDisable() {
  while (!actors_.empty()) {
    InteractionActor* first = actors_.front().get();
    // A dead reference has no actor to look up, so it is erased directly; without that the loop
    // would never end.
    if (!first) {
      actors_.erase(actors_.begin());
      if (actors_.empty()) OnExit.Invoke(this, {});
      continue;
    }
    if (controller && controller->IsInteractingWith(*first)) DisableInteraction(*first);
    TryRemoveActor(*first);
  }
}

static engine::TypeRegistration<InteractionTrigger> registration("InteractionTrigger", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("interactionType", &InteractionTrigger::interactionType);
  t.Field("actorType", &InteractionTrigger::actorType);
  t.Field("controller", &InteractionTrigger::controller);
});
