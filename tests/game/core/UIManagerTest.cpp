// The HUD's buttons drive the run and the level flow; the run events show
// the result screens.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

namespace {

// A scene file holding the game manager, the level list (no levels) and the
// HUD: every button and the three screens, hidden.
const char* kScene = R"({
  "name": "Game",
  "objects": [
    { "name": "Game", "components": [ { "type": "GameManager" } ] },
    { "name": "Levels", "components": [ { "type": "GameLevelsController" } ] },
    { "name": "HUD", "rectTransform": {}, "components": [
        { "type": "Canvas" },
        { "type": "UIManager",
          "startButton": { "object": "HUD/Start", "component": "Button" },
          "nextButton": { "object": "HUD/Won/Next", "component": "Button" },
          "retryButton": { "object": "HUD/Lost/Retry", "component": "Button" },
          "pauseButton": { "object": "HUD/Pause", "component": "Button" },
          "unPauseButton": { "object": "HUD/Paused/Resume", "component": "Button" },
          "exitButton": { "object": "HUD/Paused/Exit", "component": "Button" },
          "restartButton": { "object": "HUD/Paused/Restart", "component": "Button" },
          "failLevel": { "object": "HUD/Lost", "component": "Transform" },
          "succesLevel": { "object": "HUD/Won", "component": "Transform" },
          "pauseScreen": { "object": "HUD/Paused", "component": "Transform" } } ],
      "children": [
        { "name": "Start", "rectTransform": {}, "components": [ { "type": "Button" } ] },
        { "name": "Pause", "rectTransform": {}, "components": [ { "type": "Button" } ] },
        { "name": "Won", "active": false, "rectTransform": {}, "children": [
            { "name": "Next", "rectTransform": {}, "components": [ { "type": "Button" } ] } ] },
        { "name": "Lost", "active": false, "rectTransform": {}, "children": [
            { "name": "Retry", "rectTransform": {}, "components": [ { "type": "Button" } ] } ] },
        { "name": "Paused", "active": false, "rectTransform": {}, "children": [
            { "name": "Resume", "rectTransform": {}, "components": [ { "type": "Button" } ] },
            { "name": "Restart", "rectTransform": {}, "components": [ { "type": "Button" } ] },
            { "name": "Exit", "rectTransform": {}, "components": [ { "type": "Button" } ] } ] } ] }
  ]
})";

// Each test runs on a fresh load of kScene, served from a temporary asset folder as entry 0 of the
// build list. The tests press HUD buttons or raise GameManager events, then read which screens are
// active, the time scale, or whether the scene was replaced. The HUD is reached as the third root
// object, so the order of "objects" in kScene must stay game, levels, HUD.
class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetState();
    // The file and the asset root must be in place before Load, which reads the scene through
    // both.
    assets.Write("scenes/Game.json", kScene);
    engine::AssetDatabase::Get().SetRoot(assets.path());
    engine::SceneManager::SetBuildList({"scenes/Game.json"});
    Load();
  }
  void TearDown() override {
    // The time scale is static and outlives the world. The exit test ends without pressing Resume,
    // so without this line a scale of 0 could carry over into the next test.
    engine::Time::SetTimeScale(1);
    engine::Application::ResetState();
  }
  // The step after the load lets Start run, so the buttons and run events are wired before a test
  // uses them. A failed ASSERT leaves only this helper, so the caller carries on after it.
  void Load() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    tw.Step();
  }
  // Paths are relative to the HUD, so "Paused/Resume" here is "HUD/Paused/Resume" in the scene
  // file. Hidden screens are found as well, which the activeSelf checks rely on. The root is
  // looked up on each call, so the result belongs to the current scene even after a reload. An
  // unknown path gives null.
  SceneObject* Find(const char* path) {
    engine::Transform* t = tw.world.activeScene().roots()[2]->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  // Neither lookup is checked, so the path must lead to an object that has a Button.
  void Press(const char* path) { Find(path)->GetComponent<engine::Button>()->Press(); }
  const SceneObject* hud() { return tw.world.activeScene().roots()[2].get(); }
  // The HUD's instance id stands for the loaded scene: a reload builds a new HUD with the same
  // name but another id, so a changed value proves the reload.
  std::uint64_t SceneId() { return hud()->instanceId(); }

  // Declared before the world, so the folder is destroyed after it.
  testing_support::TempDir assets;
  testing_support::TestWorld tw;
};

TEST_F(UIManagerTest, StartHidesTheButtonAndStartsTheRun) {
  int starts = 0;
  // Counting the calls, rather than setting a flag, also catches a start that is raised twice.
  GameManager::Instance()->OnGameStart.AddListener([&] { ++starts; });
  Press("Start");
  EXPECT_FALSE(Find("Start")->activeSelf());
  EXPECT_TRUE(GameManager::Instance()->gameStarted());
  EXPECT_EQ(starts, 1);
}

struct ResultCase {
  const char* name;
  // A pointer to the event member lets one test body raise any of the four result events on the
  // current GameManager.
  engine::HookableEvent<> GameManager::*event;
  const char* shown;
  const char* hidden;
};

class UIManagerResult : public UIManagerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(UIManagerResult, EventShowsItsScreen) {
  (GameManager::Instance()->*GetParam().event).Invoke();
  // No frame is stepped after the event, so the screen must appear within the event itself; for
  // the two losses this holds with failScreenDelay left at its default. Both screens start hidden,
  // so the second check catches a handler that shows the wrong screen or both.
  EXPECT_TRUE(Find(GetParam().shown)->activeSelf());
  EXPECT_FALSE(Find(GetParam().hidden)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Events, UIManagerResult,
                         ::testing::Values(ResultCase{"Won", &GameManager::OnGameWon, "Won", "Lost"},
                                           ResultCase{"EndGameWon", &GameManager::OnEndGameWon, "Won", "Lost"},
                                           ResultCase{"Lost", &GameManager::OnGameLost, "Lost", "Won"},
                                           ResultCase{"EndGameLost", &GameManager::OnEndGameLost, "Lost", "Won"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fail screen waits a designer-set moment after the loss, so the fall is
// seen before the screen covers it; a second loss meanwhile (the run, then
// the end game) does not make it wait again.
struct FailDelayCase {
  const char* name;
  // Seconds, copied to UIManager's failScreenDelay.
  float delay;
  float secondLossAfter;  // 0: none
  // Seconds from the first loss until the screen is due; 0 means at once and skips the "too soon"
  // check.
  float shownAfter;
};

class UIManagerFailDelay : public UIManagerTest, public ::testing::WithParamInterface<FailDelayCase> {};

TEST_P(UIManagerFailDelay, FailScreenShowsOnceTheDelayHasPassed) {
  const FailDelayCase& c = GetParam();
  UIManager::Instance()->failScreenDelay = c.delay;
  GameManager::Instance()->OnGameLost.Invoke();
  if (c.secondLossAfter > 0) {
    tw.StepSeconds(c.secondLossAfter);
    GameManager::Instance()->OnEndGameLost.Invoke();
  }
  if (c.shownAfter > 0) {
    // All times count from the first loss, so the part already stepped is taken off. In the last
    // case 1.0 s passes, then 1.5 - 0.1 - 1.0 = 0.4 s brings the clock to 1.4 s with the screen
    // still hidden, and 0.2 s more brings it to 1.6 s with the screen shown. Had the second loss
    // restarted the wait, the screen would be due only at 2.5 s. The 0.1 s on either side leaves
    // room for whole frames.
    tw.StepSeconds(c.shownAfter - 0.1f - c.secondLossAfter);
    EXPECT_FALSE(Find("Lost")->activeSelf()) << "shown too soon";
    tw.StepSeconds(0.2f);
  }
  EXPECT_TRUE(Find("Lost")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, UIManagerFailDelay,
                         ::testing::Values(FailDelayCase{"NoDelayShowsAtOnce", 0, 0, 0},
                                           FailDelayCase{"WaitsForTheDelay", 1.5f, 0, 1.5f},
                                           FailDelayCase{"ASecondLossKeepsTheFirstWait", 1.5f, 1.0f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, ALossWaitingWhileTheScreensAreOffIsShownWhenTheyAreBack) {
  UIManager::Instance()->failScreenDelay = 1;
  GameManager::Instance()->OnGameLost.Invoke();
  SceneObject* screens = tw.world.activeScene().roots()[2].get();
  // The HUD object also carries the UIManager, so this switches off the component that is waiting,
  // not just its screens. The 2 s spent off are longer than the 1 s delay.
  screens->SetActive(false);
  tw.StepSeconds(2);
  screens->SetActive(true);
  // A full delay and a little more, so the test holds whether the wait resumes or starts over once
  // the HUD is back.
  tw.StepSeconds(1.1f);
  EXPECT_TRUE(Find("Lost")->activeSelf());
}

TEST_F(UIManagerTest, PauseStopsGameTimeAndResumeRestartsIt) {
  Press("Pause");
  EXPECT_TRUE(Find("Paused")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const float before = engine::Time::time();
  tw.Step(10);
  // Exact equality is meant: with a scale of 0, ten frames must add nothing at all to game time.
  EXPECT_EQ(engine::Time::time(), before);
  Press("Paused/Resume");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Find("Paused")->activeSelf());
}

TEST_F(UIManagerTest, RestartWhilePausedResumesTimeAndReloadsTheScene) {
  const std::uint64_t first = SceneId();
  Press("Pause");
  Press("Paused/Restart");
  // Checked before any frame is stepped, so it is the press itself that resumes time and not the
  // reload, which comes with the step below.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  tw.Step();
  EXPECT_NE(SceneId(), first);
  EXPECT_FALSE(Find("Paused")->activeSelf());
}

TEST_F(UIManagerTest, RetryReloadsTheSameLevelAndNextAdvancesTheCounters) {
  const std::uint64_t first = SceneId();
  GameManager::Instance()->OnGameLost.Invoke();
  Press("Lost/Retry");
  tw.Step(2);  // the reload at the end of the first frame, the new HUD's Start in the second
  EXPECT_NE(SceneId(), first);
  // Retry leaves the index at 1, while Next below moves it to 2.
  EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 1);

  // Instance() is asked again because the reload built a new GameManager; a pointer kept from
  // before it would belong to the old scene.
  GameManager::Instance()->OnGameWon.Invoke();
  Press("Won/Next");
  tw.Step();
  EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 2);
}

TEST_F(UIManagerTest, ExitAsksThePlatformToQuit) {
  Press("Pause");
  Press("Paused/Exit");
  // Quitting is only recorded as a request, so the test can go on to read it.
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
