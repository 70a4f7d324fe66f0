// The tile floor scene as a player meets it: the walker pays for the coin
// machine, pays part of the next tile, picks up the machine's coins, opens
// the tile and walks on; a relaunch finds both still open.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/LoadError.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arcade/TileCollisionController.h"
#include "game/arcade/TileController.h"
#include "game/arcade/TileUnlockInteractionTrigger.h"
#include "game/arcade/UnlockableController.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "tests/support/TestWorld.h"

namespace {

// The object at `path` ("Root/Child") of the loaded scene.
engine::SceneObject* Find(const std::string& path) {
  std::string root = path.substr(0, path.find('/'));
  for (const auto& obj : engine::World::Current().activeScene().roots()) {
    if (obj->name() != root) continue;
    if (root.size() == path.size()) return obj.get();
    engine::Transform* t = obj->transform().Find(path.substr(root.size() + 1));
    return t ? &t->sceneObject() : nullptr;
  }
  return nullptr;
}

class ArcadeTilesScene : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProjectSettings::LoadAndNameLayers(); }
  ~ArcadeTilesScene() override { engine::AssetDatabase::Get().Clear(); }

  void Launch() {
    tw.world.UnloadScenes();
    engine::LoadErrors errors;
    ASSERT_TRUE(engine::SceneManager::LoadSceneFileNow(
        engine::Application::assetsPath() + "/scenes/ArcadeTiles.json", -1, &errors))
        << (errors.empty() ? "" : errors[0].ToString());
    tw.Step(2, kFrame);
    walker = &Find("Player")->transform();
    coins = IdleFramework::IdleManager::Instance()->GetCurrency(std::string("coins"));
    machine = Find("Coin Machine")->GetComponent<UnlockableController>();
    start = Tile("Tiles/Tile 1-0");
    north = Tile("Tiles/Tile 1-1");
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(north, nullptr);
  }
  TileController* Tile(const std::string& path) {
    engine::SceneObject* obj = Find(path);
    return obj ? obj->GetComponent<TileController>() : nullptr;
  }
  bool NorthWallUp() {
    return start->GetComponent<TileCollisionController>()->colliders[0]->sceneObject().activeSelf();
  }
  void StandAt(float x, float z, float seconds) {
    walker->SetPosition(engine::Vector3(x, 0.92f, z));
    tw.StepSeconds(seconds, kFrame);
  }

  static constexpr float kFrame = 0.02f;
  testing_support::TestWorld tw;
  engine::Transform* walker = nullptr;
  IdleFramework::CurrencyController* coins = nullptr;
  UnlockableController* machine = nullptr;
  TileController* start = nullptr;
  TileController* north = nullptr;
};

TEST_F(ArcadeTilesScene, TheWalkerBuysTheMachineEarnsWithItAndOpensTheNextTile) {
  Launch();
  EXPECT_TRUE(start->Unlocked());
  EXPECT_FALSE(north->Unlocked());
  EXPECT_TRUE(NorthWallUp());
  auto* northPad = north->GetComponentInChildren<TileUnlockInteractionTrigger>();
  ASSERT_NE(northPad, nullptr);
  EXPECT_TRUE(northPad->ShowsCost());
  EXPECT_FALSE(Tile("Tiles/Tile 0-1")->GetComponentInChildren<TileUnlockInteractionTrigger>()->ShowsCost());

  StandAt(-1, 0, 3);  // the machine's pad
  ASSERT_TRUE(machine->Unlocked());
  EXPECT_FLOAT_EQ(coins->Amount(), 30);

  StandAt(0, 1.5f, 4);  // against the wall, inside the next tile's pad
  EXPECT_FALSE(north->Unlocked());
  // All there was is paid in; the machine's first coins may have come too.
  EXPECT_LE(northPad->unlockCost.value, 20);
  EXPECT_FLOAT_EQ(coins->Amount(), 0);

  // Round the machine's front, where its coins land, until enough are held.
  for (int lap = 0; lap < 30 && coins->Amount() < northPad->unlockCost.value; ++lap)
    for (int i = 0; i <= 50; ++i) {
      float x = -2 + 2.5f * static_cast<float>(lap % 2 ? 50 - i : i) / 50;
      walker->SetPosition(engine::Vector3(x, 0.92f, lap % 4 < 2 ? 0.2f : -0.8f));
      tw.Step(1, kFrame);
    }
  ASSERT_GE(coins->Amount(), northPad->unlockCost.value);

  StandAt(0, 1.5f, 4);
  ASSERT_TRUE(north->Unlocked());
  EXPECT_FALSE(NorthWallUp());
  tw.StepSeconds(3, kFrame);  // long enough for a save

  Launch();
  EXPECT_TRUE(machine->Unlocked());
  EXPECT_TRUE(north->Unlocked());
  EXPECT_FALSE(NorthWallUp());
}

}  // namespace
