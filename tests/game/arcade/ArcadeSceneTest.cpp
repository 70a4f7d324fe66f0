// The shipped arcade mode: stage 1 comes in behind the overlay with the
// walker on its start place and the runner's coins as the purse; the upgrade
// board opens on its place and its levels change the walker; the gate to
// stage 2 appears with its tile and its travel place opens with the gate.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/LoadError.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/StageLayerController.h"
#include "game/arcade/StageManager.h"
#include "game/arcade/TileController.h"
#include "game/arcade/StageTravelPad.h"
#include "game/arcade/UpgradeBoardPopup.h"
#include "game/arcade/UpgradeBoardRow.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/ArcadeIdleCharacterMotor.h"
#include "game/core/CoinManager.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "game/idle/UpgradeController.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Runs the shipped arcade scene in simulated time and checks the stage, the upgrade board and the
// gate as a player would meet them. A test sets the runner's stored coins first if it needs them,
// then calls Load and StepUntilStarted. Only after that can it use the current stage, which
// StandOn searches for places by path. The helpers look up the stage manager and the walker on
// each call and keep no pointers to them.
class ArcadeScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;

  void Load() {
    // The project's layers are named before the scene is read, because content refers to layers by
    // name and a name not yet known would be an error.
    ProjectSettings::LoadAndNameLayers();
    LoadErrors errors;
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(Application::assetsPath() + "/scenes/Arcade.json", -1, &errors))
        << (errors.empty() ? "" : errors[0].ToString());
  }
  StageManager* Stages() { return StageManager::Instance(); }
  void StepUntilStarted() {
    // Waits at most 600 steps of 0.02 s, which is 12 simulated seconds. It returns without a
    // failure if the stage has not started by then, so the tests check what they need afterwards.
    for (int i = 0; i < 600 && Stages()->State() != StageManagerState::Started; ++i) tw.Step(1, 0.02f);
  }
  Transform& Walker() { return FindObjectOfType<ArcadeIdleCharacterMotor>()->transform(); }
  // Puts the walker on a place of the current stage and lets the time pass.
  void StandOn(const std::string& path, float seconds) {
    // The path is relative to the current stage, so a renamed place fails here with its path and
    // is not taken for a pad that does not react.
    Transform* place = Stages()->CurrentStage()->transform().Find(path);
    ASSERT_NE(place, nullptr) << path;
    Vector3 p = place->position();
    // Only x and z are taken from the place. The walker keeps its own height, so it is neither
    // sunk into the floor nor lifted off it.
    p.y = Walker().position().y;
    Walker().SetPosition(p);
    tw.StepSeconds(seconds, 0.02f);
  }
};

TEST_F(ArcadeScene, StageOneComesInWithTheWalkerOnItsStartAndTheRunnersCoinsAsThePurse) {
  // Stored before Load, so that the scene finds the purse already filled when its currency starts.
  PreferenceStore::Current().SetFloat(CoinManager::kCoinsKey, 320);
  Load();
  StepUntilStarted();
  ASSERT_NE(Stages()->CurrentStage(), nullptr);
  EXPECT_EQ(Stages()->CurrentStage()->sceneObject().name(), "Stage 1");
  Transform* start = Stages()->CurrentStage()->transform().Find("Start");
  ASSERT_NE(start, nullptr);
  // Height is left out, as the walker and the marker need not share it. The 0.2 leaves room for
  // small movement while the stage starts.
  EXPECT_NEAR(Walker().position().x, start->position().x, 0.2f);
  EXPECT_NEAR(Walker().position().z, start->position().z, 0.2f);
  EXPECT_FLOAT_EQ(IdleFramework::IdleManager::Instance()->GetCurrency("coins")->Amount(), 320);
}

TEST_F(ArcadeScene, TheUpgradeBoardOpensOnItsPlaceAndABoughtSpeedLevelMakesTheWalkerFaster) {
  PreferenceStore::Current().SetFloat(CoinManager::kCoinsKey, 500);
  Load();
  StepUntilStarted();
  auto* character = FindObjectOfType<AICharacterController>();
  // Read before the purchase, so the test compares with the speed the scene really has and does
  // not depend on a tuned number.
  const float speed = character->moveSpeed;
  StandOn("Upgrade Board", 2);
  UpgradeBoardPopup* board = UpgradeBoardPopup::Instance();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->IsVisible());
  UpgradeBoardRow* speedRow = nullptr;
  // The board has a row for each upgrade it offers. The right one is found by its upgrade's id,
  // and rows with no upgrade are passed over.
  for (auto* row : FindObjectsOfType<UpgradeBoardRow>())
    if (row->upgrade && row->upgrade->id == "speed") speedRow = row;
  ASSERT_NE(speedRow, nullptr);
  speedRow->buyButton->onClick.Invoke();
  EXPECT_EQ(speedRow->upgrade->CurrentLevel(), 1);
  EXPECT_GT(character->moveSpeed, speed);
  // Only a drop is required, so a changed price does not break the test. The arcade balance and
  // the stored purse are checked separately because both have to fall.
  EXPECT_LT(IdleFramework::IdleManager::Instance()->GetCurrency("coins")->Amount(), 500);
  EXPECT_LT(PreferenceStore::Current().GetFloat(CoinManager::kCoinsKey, 0), 500) << "the runner's purse paid";
  board->closeButton->onClick.Invoke();
  // The board is given a second to go away after the click before it is checked.
  tw.StepSeconds(1, 0.02f);
  EXPECT_FALSE(board->IsVisible());
}

TEST_F(ArcadeScene, TheGateAppearsWithItsTileAndItsTravelPlaceBelongsToTheGatesLayer) {
  Load();
  StepUntilStarted();
  Transform& stage = Stages()->CurrentStage()->transform();
  Transform* gate = stage.Find("Gate");
  Transform* tile = stage.Find("Tiles/Tile 1-1");
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(tile, nullptr);
  // Its sign would cover the price of the tile under it.
  EXPECT_FALSE(gate->sceneObject().activeInHierarchy());
  // The tile is unlocked directly, so this test needs no coins and no walking. The gate must
  // follow from the tile's state alone.
  tile->GetComponent<TileController>()->Unlock();
  tw.Step(2, 0.02f);
  EXPECT_TRUE(gate->sceneObject().activeInHierarchy());

  auto* layer = gate->GetComponent<StageLayerController>();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->unlockable(), nullptr);
  Transform* travel = stage.Find("Gate/Unlocked/Travel");
  ASSERT_NE(travel, nullptr);
  // The pad must point at this very layer object. With another layer, or none, it would not open
  // together with the gate.
  EXPECT_EQ(travel->GetComponent<StageTravelPad>()->layer.get(), layer);
}

}  // namespace
