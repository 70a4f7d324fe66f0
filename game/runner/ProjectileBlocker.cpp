/*
 * Reacts to an actor entering the wall by destroying it if it is a projectile, then ends the
 * interaction at once.
 */
#include "game/runner/ProjectileBlocker.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/runner/RunnerProjectileController.h"

void ProjectileBlocker::OnInteractionBegin() {
  InteractionController::OnInteractionBegin();
  // Only shots are swallowed: the runner brushing the wall must live on.
  InteractionActor* actor = currentActor();
  // The projectile component must sit on the actor itself; its parents are not searched.
  if (actor && actor->GetComponent<RunnerProjectileController>()) engine::Destroy(&actor->sceneObject());
  // Ended for other actors too.
  EndInteraction();
}

static engine::TypeRegistration<ProjectileBlocker> registration("ProjectileBlocker", [](auto& t) {
  t.template Base<InteractionController>();
});
