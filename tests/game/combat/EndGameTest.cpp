// The shipped end game played headless from its start to each outcome: the
// runner's place taken by the player's fighter, the enemy fighters fought on
// the beat of their animations, won when they are all dead and lost when the
// player's fighter falls.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerController.h"
#include "game/characters/PlayerDieState.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EndGameController.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerPlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

class ShippedEndGame : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  GameManager* game = nullptr;
  engine::SceneObject* runner = nullptr;
  EndGameController* endGame = nullptr;
  int won = 0;
  int lost = 0;

  void SetUp() override {
    game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
    runner = engine::SceneObject::Create("Runner");
    runner->transform().SetPosition({1, 0, 2});
    game->Player = runner->AddComponent<RunnerPlayerController>();
    game->OnEndGameWon.AddListener([this] { ++won; });
    game->OnEndGameLost.AddListener([this] { ++lost; });
    engine::ProjectSettings::LoadAndNameLayers();
    engine::LoadErrors errors;
    engine::SceneObject* arena = engine::AssetDatabase::Get().LoadTemplate("templates/endgame/Arena.json", &errors);
    ASSERT_NE(arena, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    endGame = engine::Spawn(*arena)->GetComponent<EndGameController>();
    ASSERT_NE(endGame, nullptr);
    tw.Step(2);
  }
  PlayerController* Player() const { return endGame->player.get(); }
  // Plays until an outcome or a minute of game time.
  void Play() {
    for (int i = 0; i < 60 * 60 && won + lost == 0; ++i) tw.Step();
    tw.Step(30);
  }
};

TEST_F(ShippedEndGame, WaitsForItsStart) {
  EXPECT_FALSE(Player()->sceneObject().activeSelf());
  tw.StepSeconds(2);
  EXPECT_EQ(won + lost, 0);
  EXPECT_TRUE(runner->activeSelf());
}

TEST_F(ShippedEndGame, StartPutsTheFighterInTheRunnersPlaceBehindAFade) {
  endGame->StartEndGame();
  EXPECT_TRUE(game->endGameStarted());
  EXPECT_TRUE(Player()->sceneObject().activeSelf());
  EXPECT_EQ(Player()->transform().position(), (engine::Vector3{1, 0, 2}));
  EXPECT_FALSE(runner->activeSelf());
  auto* camera = endGame->transform().Find("End Game Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->sceneObject().activeInHierarchy());
}

TEST_F(ShippedEndGame, IsWonOnceEveryEnemyFighterIsDead) {
  endGame->StartEndGame();
  Play();
  EXPECT_EQ(won, 1);
  EXPECT_EQ(lost, 0);
  for (const auto& enemy : endGame->enemies) EXPECT_TRUE(enemy->IsDead()) << enemy->sceneObject().Path();
  EXPECT_TRUE(Player()->IsAlive());
}

TEST_F(ShippedEndGame, IsLostOnceWhenThePlayersFighterFalls) {
  Player()->GetComponent<DamageableController>()->health = 2;
  endGame->StartEndGame();
  Play();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(won, 0);
  EXPECT_FALSE(Player()->IsAlive());
  EXPECT_NE(Player()->GetState<PlayerDieState>(), nullptr);
  for (const auto& enemy : endGame->enemies) enemy->Kill();
  tw.Step(3);
  EXPECT_EQ(won, 0) << "a lost end game is not won afterwards";
}

}  // namespace
