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
  InteractionController* instance = controller->GetInstance(actor);
  instance->SetCurrentTrigger(this);
  if (instance->interactionState != InteractionState::None) return;
  if (!instance->IsInteractable()) {
    instance->OnInteractionFailed();
    return;
  }
  instance->interactionState = InteractionState::Begin;
}

void InteractionTrigger::DisableInteraction(InteractionActor& actor) {
  InteractionController* instance = controller->GetInstance(actor);
  if (instance->interactionState != InteractionState::None) instance->interactionState = InteractionState::End;
}

bool InteractionTrigger::AcceptActor(const InteractionActor& actor) const {
  auto filter = static_cast<std::int32_t>(actorType);
  return filter == -1 || (filter & static_cast<std::int32_t>(actor.actorType)) != 0;
}

bool InteractionTrigger::CanInteractWith(InteractionActor& actor) {
  return actor.CanInteract() && actor.CanInteractWith(*this) && actor.CanInteractWith(*controller) &&
         controller->CanInteractWith(actor);
}

void InteractionTrigger::AddActor(InteractionActor& actor) {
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
  const bool ending = DropDestroyedActors();
  if (!ending && CanInteractWith(*actor)) EnableInteraction(*actor);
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
  if (DropDestroyedActors() || queue_.empty() || !controller) return;
  InteractionActor* newest = queue_.back().get();
  if (CanInteractWith(*newest)) {
    queue_.pop_back();
    EnableInteraction(*newest);
  }
}

// A destroyed actor reports no exit: it leaves here, with the exit report
// when it was the last one inside, and the interaction it held ends, so the
// next actors are served. True while the controller is still ending such an
// interaction (a single-actor controller takes nobody new until it is done).
bool InteractionTrigger::DropDestroyedActors() {
  engine::DropDead(queue_);
  const bool hadActors = !actors_.empty();
  engine::DropDead(actors_);
  if (hadActors && actors_.empty()) OnExit.Invoke(this, {});
  if (!controller) return false;
  auto orphaned = [this](InteractionController* c) {
    return c && c->IsInteracting() && c->currentTrigger() == this && !c->currentActor();
  };
  if (controller->allowMultiple) {
    for (const auto& [actor, instance] : controller->instances())
      if (!actor && orphaned(instance.get())) instance->EndInteraction();
    return false;
  }
  if (!orphaned(controller.get())) return false;
  controller->EndInteraction();
  return true;
}

void InteractionTrigger::OnDisable() {
  while (!actors_.empty()) {
    InteractionActor* first = actors_.front().get();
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
  t.Required("controller", &InteractionTrigger::controller);
});
