// The shipped end game played headless from its start to each outcome: the
// runner's place taken by the player's fighter, the enemy fighters fought on
// the beat of their animations, won when they are all dead and lost when the
// player's fighter falls.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerController.h"
#include "game/characters/PlayerDieState.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EndGameController.h"
#include "game/core/CameraFade.h"
#include "game/core/GameManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

// Plays the real arena template in a test world that holds a game manager, a runner with the main
// camera, and the spawned end game. Two listeners count the won and lost outcomes, which the tests
// read as plain numbers. Nothing starts by itself: a test calls StartEndGame and then either looks
// at the state straight away or calls Play to step through the fight. Changes to the fighter's
// health or the runner's power have to be made before StartEndGame, which is where they take
// effect.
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
    // The runner's camera, which the fade's colour first hangs under.
    engine::SceneObject* runnerCamera = engine::SceneObject::Create("Runner Camera");
    runnerCamera->SetTag("MainCamera");
    runnerCamera->AddComponent<engine::Camera>();
    runnerCamera->transform().SetParent(&runner->transform(), false);
    game->Player = runner->AddComponent<RunnerPlayerController>();
    game->OnEndGameWon.AddListener([this] { ++won; });
    game->OnEndGameLost.AddListener([this] { ++lost; });
    engine::ProjectSettings::LoadAndNameLayers();
    // Collected so that a template that fails to load reports its first error in the assertion
    // message.
    engine::LoadErrors errors;
    engine::SceneObject* arena = engine::AssetDatabase::Get().LoadTemplate("templates/endgame/Arena.json", &errors);
    ASSERT_NE(arena, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    // The tests work on the controller of the spawned copy, not on the loaded template.
    endGame = engine::Spawn(*arena)->GetComponent<EndGameController>();
    ASSERT_NE(endGame, nullptr);
    tw.Step(2);
  }
  PlayerController* Player() const { return endGame->player.get(); }
  // Plays until an outcome or a minute of game time.
  void Play() {
    // 60 * 60 is 3600 steps, a minute at 60 steps a second. If no outcome comes by then, both
    // counters stay 0 and the caller's expectations fail instead of the test hanging.
    for (int i = 0; i < 60 * 60 && won + lost == 0; ++i) tw.Step();
    // Playing on for 30 steps gives the winners time to reach their cheering animation, and lets a
    // wrongly repeated outcome show up as a count of 2.
    tw.Step(30);
  }
};

TEST_F(ShippedEndGame, WaitsForItsStart) {
  EXPECT_FALSE(Player()->sceneObject().activeSelf());
  // Two seconds without a start must bring no outcome and leave the runner in place.
  tw.StepSeconds(2);
  EXPECT_EQ(won + lost, 0);
  EXPECT_TRUE(runner->activeSelf());
}

TEST_F(ShippedEndGame, StartPutsTheFighterInTheRunnersPlaceBehindAFade) {
  // The fade begins while the runner's camera is the main one. Half a second is well past its 0.1
  // seconds, so it is finished when the end game starts.
  CameraFade::Instance()->FadeIn(0.1f);
  tw.StepSeconds(0.5f);
  endGame->StartEndGame();
  engine::SceneObject* fade = CameraFade::Instance()->GetCanvas();
  // StartEndGame switches the runner off together with the camera under it, so a fade still
  // hanging there would be inactive in the hierarchy. It must have moved elsewhere within the same
  // call, as no step runs in between.
  EXPECT_TRUE(fade->activeInHierarchy()) << "the fade is seen through the end-game camera";
  ASSERT_NE(fade->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(fade->GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_TRUE(game->endGameStarted());
  EXPECT_TRUE(Player()->sceneObject().activeSelf());
  // The position that SetUp gave the runner.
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
  EXPECT_EQ(Player()->Animation()->Animator()->currentStateName(), "Win") << "the player's fighter cheers";
}

TEST_F(ShippedEndGame, IsLostOnceWhenThePlayersFighterFalls) {
  // The player's fighter is still inactive here, so its activation at the start takes 2 as the
  // full health. The runner has no PowerController, so the start does not replace that value.
  Player()->GetComponent<DamageableController>()->health = 2;
  endGame->StartEndGame();
  Play();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(won, 0);
  EXPECT_FALSE(Player()->IsAlive());
  EXPECT_NE(Player()->GetState<PlayerDieState>(), nullptr);
  int cheering = 0;
  for (const auto& enemy : endGame->enemies) {
    const std::string state = enemy->GetComponentInChildren<engine::Animator>()->currentStateName();
    // An enemy that died before the player fell must not cheer, while one still standing must.
    if (enemy->IsDead()) EXPECT_NE(state, "Win") << enemy->sceneObject().Path();
    else EXPECT_EQ(state, "Win") << enemy->sceneObject().Path() << " still standing cheers";
    cheering += state == "Win";
  }
  // Without this, the loop above would also pass if no enemy were left to cheer.
  EXPECT_GT(cheering, 0);
  // Killing the remaining enemies now meets the condition for winning, and the steps after it give
  // a late win the chance to be reported.
  for (const auto& enemy : endGame->enemies) enemy->Kill();
  tw.Step(3);
  EXPECT_EQ(won, 0) << "a lost end game is not won afterwards";
}

TEST_F(ShippedEndGame, RunnerWithoutPowerLeavesTheFightersHealthAsMade) {
  auto* health = Player()->GetComponent<DamageableController>();
  // Read before the start, so the test compares with whatever the template holds.
  const int made = health->Health();
  endGame->StartEndGame();
  EXPECT_EQ(health->Health(), made);
  EXPECT_EQ(health->CurrentHealth(), made);
}

struct PowerCase {
  const char* name;
  float power;
  int health;
};

class FighterHealthFromPower : public ShippedEndGame, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(FighterHealthFromPower, IsThePowerTheRunnerArrivedWith) {
  auto* power = runner->AddComponent<PowerController>();
  power->power = GetParam().power;
  // The start finds the power through the game's Player, so adding the component to the runner is
  // not enough.
  game->Player->powerController = power;
  auto* health = Player()->GetComponent<DamageableController>();
  // Neither 40 nor 25 is an expected result in the table, so a matching value can only come from
  // the power. Starting at 25 of 40 also shows that the current health is refilled.
  health->SetHealth(40, false);
  health->SetCurrentHealth(25);
  endGame->StartEndGame();
  EXPECT_EQ(health->Health(), GetParam().health);
  EXPECT_EQ(health->CurrentHealth(), GetParam().health) << "the fight starts at full health";
}

INSTANTIATE_TEST_SUITE_P(Cases, FighterHealthFromPower,
                         ::testing::Values(PowerCase{"Whole", 44, 44}, PowerCase{"HalfGoesToEven", 6.5f, 6},
                                           PowerCase{"AlmostNoneStillFights", 0.3f, 1},
                                           PowerCase{"HugeStaysAWholeNumber", 1e12f, 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
