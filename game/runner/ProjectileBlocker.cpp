#include "game/runner/ProjectileBlocker.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"

void ProjectileBlocker::OnInteractionBegin() {
  InteractionController::OnInteractionBegin();
  if (InteractionActor* actor = currentActor()) engine::Destroy(&actor->sceneObject());
  EndInteraction();
}

static engine::TypeRegistration<ProjectileBlocker> registration("ProjectileBlocker", [](auto& t) {
  t.template Base<InteractionController>();
});
