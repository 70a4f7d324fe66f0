// The run flags and events, and the starting currencies granted once per save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "game/runner/RunnerPlayerController.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

namespace {

// Tests the run manager in two settings. The first tests build a bare world by hand and call its
// start and end methods directly, with listeners that sample state at the moment an event is
// raised, so the order of steps is tested and not just the final state. The later fixture writes a
// scene and an asset to a folder and launches them through the scene manager. Its launch can be
// repeated within a test, which shows what a save carries over from one run to the next.
TEST(GameManagerRun, StartGameSetsTheFlagBeforeRaisingOnGameStart) {
  testing_support::TestWorld tw;
  auto* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  // Starts false, so the test also fails if the listener is never called.
  bool startedWhenRaised = false;
  game->OnGameStart.AddListener([&] { startedWhenRaised = game->gameStarted(); });
  EXPECT_FALSE(game->gameStarted());
  game->StartGame();
  EXPECT_TRUE(startedWhenRaised);
  EXPECT_FALSE(game->endGameStarted());
  EXPECT_TRUE(engine::Application::keepScreenAwake());
}

TEST(GameManagerRun, StartEndGameRaisesItsEventThenShowsTheEndGameCamera) {
  testing_support::TestWorld tw;
  SceneObject* cam = SceneObject::Create("End Camera");
  // Switched off beforehand, so that its active state at the end can only come from StartEndGame.
  cam->SetActive(false);
  auto* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  game->endGameCam = &cam->transform();
  // Starts true, the opposite of the expected value, so an event that is never raised fails the
  // check below.
  bool camActiveWhenRaised = true;
  game->OnEndGameStart.AddListener([&] { camActiveWhenRaised = cam->activeSelf(); });
  game->StartEndGame();
  EXPECT_TRUE(game->endGameStarted());
  EXPECT_FALSE(camActiveWhenRaised);
  EXPECT_TRUE(cam->activeSelf());
}

TEST(GameManagerRun, WithoutAnEndGameCameraTheEndGameStillStarts) {
  testing_support::TestWorld tw;
  auto* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  int raised = 0;
  game->OnEndGameStart.AddListener([&] { ++raised; });
  // endGameCam is left unset, so the call has to get past the camera step and still raise the
  // event exactly once.
  game->StartEndGame();
  EXPECT_EQ(raised, 1);
}

TEST(GameManagerRun, FindsTheRunnerOfTheSceneWhenNoneIsSet) {
  testing_support::TestWorld tw;
  auto* runner = SceneObject::Create("Runner")->AddComponent<RunnerPlayerController>();
  auto* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  // No step runs between adding the manager and these checks, so neither the runner nor the
  // instance may depend on a frame having passed.
  EXPECT_EQ(game->Player.get(), runner);
  EXPECT_EQ(GameManager::Instance(), game);
}

// A scene with a save manager, the game manager under its own saved entity
// and a coin currency whose designer balance is 25.
const char* kScene = R"({
  "name": "Game",
  "objects": [
    { "name": "Save", "components": [ { "type": "SaveManager" } ] },
    { "name": "Economy",
      "components": [
        { "type": "SavedEntity", "id": "economy" },
        { "type": "IdleManager", "currencies": [ { "object": "Economy/Coins" } ] } ],
      "children": [
        { "name": "Coins", "components": [ { "type": "CurrencyController", "id": "coins", "prefix": "coins",
                                             "currencyData": { "asset": "Coins" }, "amount": 25 } ] } ] },
    { "name": "Game",
      "components": [
        { "type": "SavedEntity", "id": "game" },
        { "type": "GameManager",
          "startingCurrencies": [ { "currencyData": { "asset": "Coins" }, "value": 100 } ] } ] }
  ]
})";

class GameManagerFirstRun : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("data/Coins.json", R"({"type": "CurrencyData", "id": "coins", "title": "Coins"})");
    assets.Write("scenes/Game.json", kScene);
    engine::AssetDatabase::Get().SetRoot(assets.path());
  }
  // Imitates a restart: unloads the scenes, empties the asset database and sets its root anew,
  // then loads the scene file. The step lets start-up code run before the currency is looked up.
  // Callers check the result for null before using it.
  IdleFramework::CurrencyController* Launch() {
    tw.world.UnloadScenes();
    engine::AssetDatabase::Get().Clear();
    engine::AssetDatabase::Get().SetRoot(assets.path());
    EXPECT_TRUE(engine::SceneManager::LoadSceneFileNow("scenes/Game.json"));
    tw.Step();
    return IdleFramework::IdleManager::Instance()->GetCurrency(std::string("coins"));
  }
  // Takes the save text already seen, so that a caller can wait for a later write instead of
  // getting the same text again.
  std::string StepUntilSaved(const std::string& previous) { return tw.StepUntilStored("save_data", previous); }

  testing_support::TestWorld tw;
  testing_support::TempDir assets;
};

TEST_F(GameManagerFirstRun, GrantsOnTheFirstLaunchOnlyAndKeepsSavedBalancesAfterARelaunch) {
  IdleFramework::CurrencyController* coins = Launch();
  ASSERT_NE(coins, nullptr);
  // The scene gives 25 and the grant lists 100. A balance of 100 and not 125 shows that the grant
  // sets the amount instead of adding to it.
  EXPECT_EQ(coins->Amount(), 100);
  EXPECT_FALSE(GameManager::Instance()->firstRun);

  std::string text = StepUntilSaved("");
  ASSERT_FALSE(text.empty()) << "nothing was saved";
  nlohmann::json saved = nlohmann::json::parse(text)["entities"];
  EXPECT_EQ(saved["game"]["data"]["first-run"], false);
  EXPECT_EQ(saved["economy"]["data"]["coins_amount"], 100.0);

  // 40 differs from both the designer's 25 and the granted 100, so finding it after the relaunch
  // proves it came from the save.
  coins->SetAmount(40);
  // Without this wait the relaunch could read the earlier save, which still holds 100.
  StepUntilSaved(text);

  // The old pointer belongs to the scene that Launch unloads, so it has to be replaced by the new
  // one.
  coins = Launch();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Amount(), 40);
  EXPECT_FALSE(GameManager::Instance()->firstRun);
}

}  // namespace
