// The shipped game scene plays: start, a steered run down the first level's
// path, the success screen, and next loads the following level behind the
// loading screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/runner/WeaponsManager.h"
#include "tests/support/TestWorld.h"

namespace {

// A null reference counts as not shown, so a screen that was never assigned fails an expectation
// instead of crashing the test. Asking the hierarchy rather than the object itself means a screen
// under a hidden parent also counts as hidden.
bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->sceneObject().activeInHierarchy(); }

// The game scene reloads behind its loading screen: the scene is read on a
// worker thread, so the frames go on until the new scene has taken over.
void StepUntilReloaded(testing_support::TestWorld& tw, const GameManager* before) {
  // The reload is recognised by the manager instance changing; `before` is only compared, never
  // dereferenced, so it may point at an object that is already gone. The loop gives up after 2000
  // frames without reporting anything, so callers must check the instance themselves.
  for (int frame = 0; frame < 2000 && GameManager::Instance() == before; ++frame) {
    tw.Step();
    // The worker thread needs real time, and without this pause the 2000 frames could run out
    // before the scene has been read.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  tw.Step();
}

TEST(FirstLevelPlay, StartRunSteerAndReachTheSuccessScreen) {
  testing_support::TestWorld tw;
  ASSERT_TRUE(engine::SceneManager::LoadBuildList());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  tw.Step(10);
  UIManager* ui = UIManager::Instance();
  GameManager* game = GameManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->Player.get(), nullptr);
  RunnerPlayerController* runner = game->Player.get();
  // Kept as a copy, since it is compared twice: the runner must still be here before the start
  // button, and more than 100 units away at the end.
  const engine::Vector3 start = runner->transform().position();
  tw.StepSeconds(1);
  EXPECT_EQ(runner->transform().position(), start) << "the runner must wait for the start button";

  ui->startButton->Press();
  EXPECT_TRUE(game->gameStarted());
  // The first touch has the same x as frame 0 of the loop below, where the sine is 0, so the
  // steering begins without a jump.
  tw.input->PressPointer({540, 800});
  tw.Step();
  float widest = 0;
  // The limit is 2700 frames, or 45 seconds at 60 frames a second. Either result screen ends the
  // run early; if neither comes, the success expectation below fails.
  for (int frame = 0; frame < 60 * 45 && !Shown(ui->succesLevel) && !Shown(ui->failLevel); ++frame) {
    // The pointer swings between x 240 and 840, and one full swing takes about 251 frames (2 pi
    // times 40).
    tw.input->PressPointer({540 + 300 * std::sin(frame / 40.0f), 800});
    tw.Step();
    // The local position gives the sideways offset apart from the progress along the path, and the
    // absolute value lets both sides count towards the same maximum.
    widest = std::max(widest, std::fabs(runner->Character()->localPosition().x));
  }
  EXPECT_TRUE(Shown(ui->succesLevel));
  EXPECT_FALSE(Shown(ui->failLevel));
  EXPECT_GT(widest, 0.5f) << "the drag should have steered the runner";
  EXPECT_LE(widest, 2.4f);
  EXPECT_GT((runner->transform().position() - start).magnitude(), 100);

  // On the result screen a drag no longer steers the runner.
  const float placed = runner->Character()->localPosition().x;
  // Centre, right and left are all tried, so a drag that still steered would move the character
  // away from `placed` whichever side it had finished on.
  for (float x : {540.0f, 900.0f, 200.0f}) {
    tw.input->PressPointer({x, 800});
    tw.Step();
  }
  EXPECT_FLOAT_EQ(runner->Character()->localPosition().x, placed);

  tw.input->ReleasePointer();
  tw.Step();
  ui->nextButton->Press();
  StepUntilReloaded(tw, game);
  // The default of -1 tells a key that was never saved from a wrong level number.
  EXPECT_EQ(engine::PreferenceStore::Current().GetInt("REAL_LEVEL_INDEX", -1), 2);
  EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 2);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_NE(GameManager::Instance(), game);
  EXPECT_FALSE(GameManager::Instance()->gameStarted());
  EXPECT_NE(GameManager::Instance()->Player.get(), nullptr);
}

TEST(FirstLevelPlay, RunningOutOfPowerShowsTheFallThenTheFailScreenAndRetryReplaysTheLevel) {
  testing_support::TestWorld tw;
  ASSERT_TRUE(engine::SceneManager::LoadBuildList());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  tw.Step(10);
  UIManager* ui = UIManager::Instance();
  GameManager* game = GameManager::Instance();
  ui->startButton->Press();
  tw.StepSeconds(1);
  // A value other than 0 is put in before the failure, so that the 0 expected after the retry
  // proves a reset rather than a field nobody touched.
  WeaponsManager::Instance()->WeaponGlobalRange = 5;
  game->Player->GetPowerController()->AddPower(-1000);
  // The fall is seen first: the runner's ragdoll and the thrown weapon, then the screen.
  tw.StepSeconds(ui->failScreenDelay - 0.2f);
  EXPECT_GE(ui->failScreenDelay, 1.0f) << "the shipped game pauses on the fall";
  EXPECT_FALSE(Shown(ui->failLevel)) << "the fail screen covers the fall";
  EXPECT_TRUE(game->Player->ragdoll && game->Player->ragdoll->sceneObject().activeInHierarchy()) << "the runner lies as its ragdoll";
  tw.StepSeconds(0.4f);
  EXPECT_TRUE(Shown(ui->failLevel));
  EXPECT_FALSE(Shown(ui->succesLevel));
  ui->retryButton->Press();
  StepUntilReloaded(tw, game);
  // Retrying keeps the level index at 1, whereas the next button in the test above moves it to 2.
  EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 1);
  ASSERT_NE(GameManager::Instance(), game);
  EXPECT_TRUE(GameManager::Instance()->Player->IsAlive());
  EXPECT_FLOAT_EQ(WeaponsManager::Instance()->WeaponGlobalRange, 0) << "the statistics start again at every level";
}

}  // namespace
