/*
 * Takes power from whoever starts an interaction: the PowerController is looked for on the actor
 * and its parents, and either killed or reduced by damage. The hook runs ApplyEffect, which runs
 * ReducePower, so a subclass can replace either step.
 */
#include "game/runner/ObstacleController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/arcade/InteractionActor.h"
#include "game/runner/PowerController.h"
#include "game/runner/ProjectileBlocker.h"

void ObstacleController::Start() {
  InteractionController::Start();
  // The lookup replaces any blocker set in the data.
  blocker = GetComponentInChildren<ProjectileBlocker>();
  if (blocker) blocker->sceneObject().SetActive(useBlocker);
}

void ObstacleController::OnInteractionBegin() {
  InteractionController::OnInteractionBegin();
  ApplyEffect();
}

void ObstacleController::ApplyEffect() { ReducePower(); }

void ObstacleController::ReducePower() {
  InteractionActor* actor = currentActor();
  PowerController* power = actor ? actor->GetComponentInParent<PowerController>() : nullptr;
  // An actor without power starts the interaction but loses nothing.
  if (!power) return;
  // With damage 4, a power of 10 becomes 6 and a power of 3 ends at 0, which is death.
  if (instaKill) power->Kill();
  else power->AddPower(-damage);
}

static engine::TypeRegistration<ObstacleController> registration("ObstacleController", [](auto& t) {
  t.template Base<InteractionController>();
  t.Field("damage", &ObstacleController::damage);
  t.Field("instaKill", &ObstacleController::instaKill);
  t.Field("useBlocker", &ObstacleController::useBlocker);
  t.Field("blocker", &ObstacleController::blocker);
});
