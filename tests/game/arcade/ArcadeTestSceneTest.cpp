// The arcade test floor: the walker collects what the machines throw out,
// the counters fill and the crates pile up on its back as it walks.
#include <gtest/gtest.h>

#include "engine/data/LoadError.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/arcade/ResourceLayeredStackController.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ArcadeTestScene, TheWalkerFillsTheCountersAndItsPileAsItWalks) {
  testing_support::TestWorld tw;
  engine::ProjectSettings::LoadAndNameLayers();
  engine::LoadErrors errors;
  ASSERT_TRUE(engine::SceneManager::LoadSceneFileNow(engine::Application::assetsPath() + "/scenes/ArcadeTest.json", -1,
                                                     &errors))
      << (errors.empty() ? "" : errors[0].ToString());
  auto* stack = engine::FindObjectOfType<ResourceLayeredStackController>();
  ASSERT_NE(stack, nullptr);
  engine::Transform& walker = stack->transform();
  tw.StepSeconds(4, 0.02f);
  // Back and forth across the floor in front of the machines.
  for (int lap = 0; lap < 4; ++lap)
    for (int i = 0; i <= 100; ++i) {
      float x = -4 + 8 * static_cast<float>(lap % 2 ? 100 - i : i) / 100;
      walker.SetPosition(engine::Vector3(x, 0.92f, lap < 2 ? -5 : -7.5f));
      tw.Step(1, 0.02f);
    }
  auto* idle = IdleFramework::IdleManager::Instance();
  ASSERT_NE(idle, nullptr);
  EXPECT_GT(idle->GetCurrency("coins")->Amount(), 0);
  EXPECT_GT(idle->GetCurrency("gems")->Amount(), 0);
  EXPECT_GT(stack->Count(), 0);
}

}  // namespace
