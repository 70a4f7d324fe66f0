/*
 * Passes a rubber band's material to the fruit on the same object when the band touches it, and
 * removes spent shots. The beginning of the contact adds the band and the end deals with the
 * projectile, both asking the fruit for its count.
 */
#include "game/runner/FruitInteractionController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/runner/FruitController.h"
#include "game/runner/RubberProjectileController.h"

void FruitInteractionController::Start() {
  InteractionController::Start();
  fruitController = GetComponent<FruitController>();
}

// Sets the state itself instead of calling the base handler, and ends the contact at once whether
// or not a band was added.
void FruitInteractionController::OnInteractionBegin() {
  interactionState = InteractionState::TransitionIn;
  InteractionActor* actor = currentActor();
  if (fruitController && actor && fruitController->CurrentNumOfRubbers() < fruitController->RubbersNeeded())
    if (auto* band = actor->GetComponent<RubberProjectileController>()) fruitController->AddNewRubber(band->currentMat.get());
  EndInteraction();
}

// Looks for RunnerProjectileController, not the rubber component asked for above, so a shot that
// adds no band can be destroyed too.
void FruitInteractionController::OnInteractionEnd() {
  InteractionActor* actor = currentActor();
  if (actor && actor->GetComponent<RunnerProjectileController>() && fruitController &&
      fruitController->CurrentNumOfRubbers() < fruitController->RubbersNeeded())
    engine::Destroy(&actor->sceneObject());
  InteractionController::OnInteractionEnd();
}

static engine::TypeRegistration<FruitInteractionController> registration("FruitInteractionController", [](auto& t) {
  t.template Base<InteractionController>();
});
