// The end of the path wins the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "game/core/GameManager.h"
#include "game/runner/PathController.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

namespace {

TEST(PathController, FinishingRaisesOnGameWonThenItsOwnEvent) {
  testing_support::TestWorld tw;
  auto* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  auto* path = SceneObject::Create("Path")->AddComponent<RunnerBuilder::PathController>();
  // Both listeners append to one vector, so the comparison at the end checks the order across the
  // two events and not just that each was raised.
  std::vector<std::string> order;
  game->OnGameWon.AddListener([&] { order.push_back("won"); });
  path->OnPathFinished.AddListener([&] { order.push_back("finished"); });
  path->PathFinished();
  // The run state is not consulted: a lost run that reaches the end still wins.
  game->OnGameLost.Invoke();
  path->PathFinished();
  // Two calls give the pair twice, so PathFinished has no once-only guard; adding one would break
  // this.
  EXPECT_EQ(order, (std::vector<std::string>{"won", "finished", "won", "finished"}));
}

TEST(PathController, FindsTheSplineAmongItsChildren) {
  testing_support::TestWorld tw;
  SceneObject* root = SceneObject::Create("Level");
  SceneObject* road = SceneObject::Create("Road");
  road->transform().SetParent(&root->transform(), false);
  // The spline sits on the child and is not assigned to the controller, so the controller has to
  // search below its own object and fill splineComputer within one step.
  auto* spline = road->AddComponent<engine::Spline>();
  auto* path = root->AddComponent<RunnerBuilder::PathController>();
  tw.Step();
  EXPECT_EQ(path->splineComputer.get(), spline);
}

}  // namespace
