/*
 * Relays the end of the path to the game's won event and to the level's own listeners.
 */
#include "game/runner/PathController.h"

#include "engine/data/Reflect.h"
#include "engine/spline/Spline.h"
#include "game/core/GameManager.h"

namespace RunnerBuilder {

void PathController::Start() {
  // A spline set in the data is kept; the search among the children fills an empty reference.
  if (!splineComputer) splineComputer = GetComponentInChildren<engine::Spline>();
}

void PathController::PathFinished() {
  // Without a GameManager, OnPathFinished is still raised.
  if (GameManager* game = GameManager::Instance()) game->OnGameWon.Invoke();
  OnPathFinished.Invoke();
}

static engine::TypeRegistration<PathController> registration("PathController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("splineComputer", &PathController::splineComputer);
  t.Field("OnPathFinished", &PathController::OnPathFinished);
  t.Method("PathFinished", &PathController::PathFinished);
});

}  // namespace RunnerBuilder
