// The shipped arcade yard: machines throw pieces, the carriers pass over
// them, the counters fill and the piles grow as they walk.
#include <gtest/gtest.h>

#include "engine/data/LoadError.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/arcade/ResourceAntennaStackController.h"
#include "game/arcade/ResourceLayeredStackController.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Lets the shipped yard run by itself for 60 simulated seconds and checks it twice. After 20
// seconds both currencies and both kinds of pile must have grown, with no input from the test, so
// the carriers have to walk and collect unaided. After another 40 the layered pile must be full
// and show its badge.
TEST(ArcadeYardScene, CountersFillAndPilesGrowAsTheCarriersWalk) {
  testing_support::TestWorld tw;
  engine::ProjectSettings::LoadAndNameLayers();
  engine::LoadErrors errors;
  ASSERT_TRUE(engine::SceneManager::LoadSceneFileNow(engine::Application::assetsPath() + "/scenes/ArcadeYard.json", -1,
                                                     &errors))
      << (errors.empty() ? "" : errors[0].ToString());
  // 20 seconds in steps of 0.02 s are 1000 steps. The checks after it ask only for more than zero,
  // so they do not depend on how quickly the yard earns.
  tw.StepSeconds(20, 0.02f);
  auto* idle = IdleFramework::IdleManager::Instance();
  ASSERT_NE(idle, nullptr);
  EXPECT_GT(idle->GetCurrency("coins")->Amount(), 0);
  EXPECT_GT(idle->GetCurrency("gems")->Amount(), 0);
  auto* grid = engine::FindObjectOfType<ResourceLayeredStackController>();
  auto* column = engine::FindObjectOfType<ResourceAntennaStackController>();
  ASSERT_TRUE(grid && column);
  EXPECT_GT(grid->Count(), 0);
  EXPECT_GT(column->Count(), 0);

  // Later the crate pile is full and says so.
  tw.StepSeconds(40, 0.02f);
  EXPECT_TRUE(grid->HasMaxItems());
  engine::Transform* badge = grid->transform().Find("Max/Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->sceneObject().activeInHierarchy());
  // The badge must stand more than 1.4 above the base of the pile. This fails if it is shown down
  // among the crates.
  EXPECT_GT(badge->position().y, grid->stackContainer->position().y + 1.4f);
}

}  // namespace
