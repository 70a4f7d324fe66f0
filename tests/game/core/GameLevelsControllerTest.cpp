// Which level is spawned, how the counters move in the preference store, and
// that completing or losing reloads the scene with the counters kept.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameLevelData.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "tests/support/TestWorld.h"

using engine::PreferenceStore;
using engine::SceneObject;

namespace {

// Brings a GameLevelsController to life over a small list of levels and checks which level it
// spawns and what it leaves in the preference store. Most tests build the list in memory through
// Make; the last two load a scene from files and follow a real reload. The controller reads its
// counters and spawns as it becomes active, so stored values, flags and listeners must be in place
// before that. Completing moves the counters on, losing leaves them alone, and both ask for the
// scene to be loaded again.
class GameLevelsTest : public ::testing::Test {
 protected:
  GameLevelData* MakeLevel(const std::string& name) {
    // The fixture owns the template and the level data, and levelObjects merely points at the
    // template. Both lists hold unique_ptr, so the returned pointer stays valid when a further
    // level makes the vectors grow.
    templates_.push_back(engine::World::CreateStagedObject(name));
    levels_.push_back(std::make_unique<GameLevelData>());
    levels_.back()->levelObjects = templates_.back().get();
    return levels_.back().get();
  }
  // Fields are set before the controller comes to life, as a scene file would.
  GameLevelsController* Make(int levelCount, const std::function<void(GameLevelsController&)>& setup = {}) {
    SceneObject* obj = SceneObject::Create("Levels");
    obj->SetActive(false);
    auto* c = obj->AddComponent<GameLevelsController>();
    for (int i = 0; i < levelCount; ++i) c->gameLevels.push_back(MakeLevel("Level " + std::to_string(i)));
    if (setup) setup(*c);
    // Activation spawns the level within this call, so callers can look at Spawned() without
    // stepping the world.
    obj->SetActive(true);
    return c;
  }
  // Names of the spawned level roots in the active scene.
  std::vector<std::string> Spawned() {
    std::vector<std::string> names;
    for (auto& r : tw.world.activeScene().roots())
      if (r->name().rfind("Level ", 0) == 0 || r->name() == "Video") names.push_back(r->name());
    return names;
  }
  PreferenceStore& store() { return PreferenceStore::Current(); }

  testing_support::TestWorld tw;
  // Declared after tw, so the templates are destroyed before the world they were staged in.
  std::vector<std::unique_ptr<SceneObject>> templates_;
  std::vector<std::unique_ptr<GameLevelData>> levels_;
};

// The stored entries go into the store before the controller exists, and keys left out stay
// missing, so a case can also check the defaults: index 0 and real level 1.
struct LaunchCase {
  const char* name;
  std::map<std::string, int> stored;
  int levels;
  int index;
  int real;
};

// Uses WithParamInterface because GameLevelsTest is already a Test; TestWithParam would bring in
// that base a second time.
class GameLevelsLaunch : public GameLevelsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(GameLevelsLaunch, ReadsTheCountersAndSpawnsThatLevel) {
  const LaunchCase& c = GetParam();
  for (auto& [k, v] : c.stored) store().SetInt(k, v);
  GameLevelsController* levels = Make(c.levels);
  EXPECT_EQ(levels->CurrentGameLevelIndex(), c.index);
  EXPECT_EQ(levels->RealLevelIndex(), c.real);
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level " + std::to_string(c.index)});
  EXPECT_EQ(GameLevelsController::Instance(), levels);
}

// An index past the end goes to the first level and is not reduced modulo the count: 5 with three
// levels gives 0, where 5 % 3 would be 2. The real level number is kept as stored, 9 in that case,
// because it counts progress and is not used to address the list.
INSTANTIATE_TEST_SUITE_P(
    Stores, GameLevelsLaunch,
    ::testing::Values(LaunchCase{"FirstLaunch", {}, 3, 0, 1},
                      LaunchCase{"Relaunch", {{"GAME_LEVEL_INDEX", 2}, {"REAL_LEVEL_INDEX", 3}}, 3, 2, 3},
                      LaunchCase{"IndexFromALongerListWraps", {{"GAME_LEVEL_INDEX", 5}, {"REAL_LEVEL_INDEX", 9}}, 3, 0, 9},
                      LaunchCase{"DamagedNegativeIndexStartsOver", {{"GAME_LEVEL_INDEX", -4}}, 3, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLevelsTest, CompletionsAdvanceAndWrapTheStoredCounters) {
  GameLevelsController* levels = Make(3);
  EXPECT_EQ(levels->GetLevelFakeNumber(), 0);
  struct Expect { int index, real, fake; };
  // Four completions over three levels go once past the end. The index runs 1, 2, 0, 1, while the
  // other two counters keep rising: the real number from 1 and the fake one from 0.
  const Expect after[] = {{1, 2, 1}, {2, 3, 2}, {0, 4, 3}, {1, 5, 4}};
  for (const Expect& e : after) {
    levels->CompleteGameLevel();
    EXPECT_EQ(store().GetInt("GAME_LEVEL_INDEX", -1), e.index);
    EXPECT_EQ(store().GetInt("REAL_LEVEL_INDEX", -1), e.real);
    EXPECT_EQ(store().GetInt("levelFake", -1), e.fake);
    EXPECT_EQ(levels->CurrentGameLevelIndex(), e.index);
    EXPECT_EQ(levels->GetLevelFakeNumber(), e.fake);
  }
}

TEST_F(GameLevelsTest, LosingKeepsTheCounters) {
  GameLevelsController* levels = Make(3);
  levels->LoseGameLevel();
  // Asks for missing keys rather than for values, so even writing the defaults would fail the
  // test.
  EXPECT_FALSE(store().HasKey("GAME_LEVEL_INDEX"));
  EXPECT_FALSE(store().HasKey("levelFake"));
  EXPECT_EQ(levels->CurrentGameLevelIndex(), 0);
}

TEST_F(GameLevelsTest, ForcedIndexIsClampedAndReplayedWithoutTouchingTheStore) {
  store().SetInt("GAME_LEVEL_INDEX", 1);
  GameLevelsController* levels = Make(5, [](GameLevelsController& c) {
    c.forceLevelIndex = true;
    // With five levels the last index is 4, so 7 is clamped to 4. The stored index of 1 differs
    // from it, which shows that the forced one wins and that completing does not write it back.
    c.desiredLevelIndex = 7;
  });
  EXPECT_EQ(levels->CurrentGameLevelIndex(), 4);
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level 4"});
  levels->CompleteGameLevel();
  EXPECT_EQ(levels->CurrentGameLevelIndex(), 4);
  EXPECT_EQ(store().GetInt("GAME_LEVEL_INDEX", -1), 1);
  EXPECT_FALSE(store().HasKey("REAL_LEVEL_INDEX"));
  EXPECT_FALSE(store().HasKey("levelFake"));
}

TEST_F(GameLevelsTest, ALevelPlayedForThisRunStartsThereAndMovesOnWithoutTouchingTheStore) {
  // PlayLevelThisRun is static and its setting outlives the controllers, so it would leak into
  // later tests. The destructor clears it however this test ends.
  struct EndRun {
    ~EndRun() { GameLevelsController::PlayLevelThisRun(-1); }
  } endRun;
  store().SetInt("GAME_LEVEL_INDEX", 0);
  store().SetInt("REAL_LEVEL_INDEX", 7);
  // During such a run the real number follows from the index: level 1 gives 2, and after the
  // completion the next controller starts at 3. The stored 0 and 7 match neither, so a mix-up of
  // the two sources would show.
  GameLevelsController::PlayLevelThisRun(1);
  GameLevelsController* levels = Make(3);
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level 1"});
  EXPECT_EQ(levels->RealLevelIndex(), 2);
  levels->CompleteGameLevel();
  EXPECT_EQ(levels->CurrentGameLevelIndex(), 2);
  EXPECT_EQ(store().GetInt("GAME_LEVEL_INDEX", -1), 0);
  EXPECT_EQ(store().GetInt("REAL_LEVEL_INDEX", -1), 7);
  EXPECT_FALSE(store().HasKey("levelFake"));
  // The next scene of the run goes on from there; a later run reads the store.
  EXPECT_EQ(Make(3)->RealLevelIndex(), 3);
  // A negative level ends the run, and the next controller reads the untouched 7 from the store.
  GameLevelsController::PlayLevelThisRun(-1);
  EXPECT_EQ(Make(3)->RealLevelIndex(), 7);
}

struct StartCase {
  const char* name;
  bool startOnLoad;
  bool startedAfterAQuarterSecond;
};

class GameLevelsStart : public GameLevelsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(GameLevelsStart, StartsTheRunAQuarterSecondAfterTheLoadOnlyWhenAsked) {
  GameManager* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  Make(2, [this](GameLevelsController& c) { c.startGameLevelOnLoad = GetParam().startOnLoad; });
  // The two steps bracket the delay of 0.25 s: at 0.2 s nothing may have started yet, and at 0.3 s
  // the run is on if the flag asked for it.
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(game->gameStarted());
  tw.StepSeconds(0.1f);
  EXPECT_EQ(game->gameStarted(), GetParam().startedAfterAQuarterSecond);
}

INSTANTIATE_TEST_SUITE_P(Flags, GameLevelsStart,
                         ::testing::Values(StartCase{"StartOnLoad", true, true}, StartCase{"WaitForTheButton", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLevelsTest, VideoRecordLevelReplacesTheListAndRaisesBothEventsInOrder) {
  std::vector<std::string> events;
  // The ordinary list is filled as well, so finding just "Video" proves that it takes the list's
  // place and is not spawned beside it.
  GameLevelData* video = MakeLevel("Video");
  GameLevelsController* levels = Make(3, [&](GameLevelsController& c) {
    c.useVideoRecordGameLevel = true;
    c.videoRecordGameLevel = video;
    // The listeners are added in the setup function because both events are raised during
    // activation; added after Make they would hear nothing.
    c.onVideoRecordLevelLoad.AddListener([&] { events.push_back("video"); });
    c.onGameLevelLoad.AddListener([&] { events.push_back("level"); });
  });
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Video"});
  EXPECT_EQ(events, (std::vector<std::string>{"video", "level"}));
  (void)levels;
}

TEST_F(GameLevelsTest, EmptyListSpawnsNothingButStillRaisesTheLoadEvent) {
  int loads = 0;
  // A missing level is no reason to stay silent: listeners to the load event are called once even
  // with nothing spawned.
  Make(0, [&](GameLevelsController& c) { c.onGameLevelLoad.AddListener([&] { ++loads; }); });
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(loads, 1);
}

TEST_F(GameLevelsTest, WithoutLoadOnAwakeNothingIsSpawned) {
  Make(2, [](GameLevelsController& c) { c.loadOnAwake = false; });
  EXPECT_TRUE(Spawned().empty());
}

// The whole loop through a real scene file: complete, reload, the new
// controller reads the stored counters and spawns the next level.
TEST_F(GameLevelsTest, CompletingReloadsTheSceneIntoTheNextLevel) {
  // Has to live for the whole test, because each reload goes back to these files. The scene names
  // its level data by asset name, and the data names its template by path.
  testing_support::TempDir assets;
  assets.Write("templates/A.json", R"({"name": "Level A"})");
  assets.Write("templates/B.json", R"({"name": "Level B"})");
  assets.Write("data/A.json", R"({"type": "GameLevelData", "levelObjects": {"template": "templates/A.json"}})");
  assets.Write("data/B.json", R"({"type": "GameLevelData", "levelObjects": {"template": "templates/B.json"}})");
  assets.Write("scenes/Game.json", R"({"name": "Game", "objects": [{"name": "Levels", "components": [
      {"type": "GameLevelsController", "gameLevels": [{"asset": "A"}, {"asset": "B"}]}]}]})");
  engine::AssetDatabase::Get().SetRoot(assets.path());
  // LoadSceneNow(0) means the first entry of this list, so it has to be set before loading.
  engine::SceneManager::SetBuildList({"scenes/Game.json"});
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level A"});

  GameLevelsController::Instance()->CompleteGameLevel();
  // The reload is carried out by the step, not by CompleteGameLevel itself. The scene then has a
  // new controller, which is why Instance() is asked again each time instead of keeping a pointer.
  tw.Step();
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level B"});
  EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 2);

  GameLevelsController::Instance()->LoseGameLevel();
  tw.Step();
  // Still level B: the new controller reads the counters that losing left as they were.
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level B"});
  EXPECT_EQ(tw.world.activeScene().buildIndex, 0);
}

// With a loading screen in the scene the next level loads behind it, over
// several frames; a second tap on next meanwhile must not skip a level.
TEST_F(GameLevelsTest, WithALoadingScreenTheNextLevelLoadsBehindItAndASecondTapChangesNothing) {
  testing_support::TempDir assets;
  // Three levels are needed here. If the second tap counted, C would be spawned; with two levels
  // the index would wrap and A would come back.
  for (const char* n : {"A", "B", "C"}) {
    assets.Write(std::string("templates/") + n + ".json", std::string(R"({"name": "Level )") + n + R"("})");
    assets.Write(std::string("data/") + n + ".json",
                 std::string(R"({"type": "GameLevelData", "levelObjects": {"template": "templates/)") + n + R"(.json"}})");
  }
  assets.Write("scenes/Game.json", R"({"name": "Game", "objects": [
      {"name": "Levels", "components": [
        {"type": "GameLevelsController", "gameLevels": [{"asset": "A"}, {"asset": "B"}, {"asset": "C"}]}]},
      {"name": "Loading", "active": false},
      {"name": "Loader", "components": [{"type": "LevelLoader", "enabled": false, "loadingScreen": {"object": "Loading"}}]}]})");
  engine::AssetDatabase::Get().SetRoot(assets.path());
  engine::SceneManager::SetBuildList({"scenes/Game.json"});
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  tw.Step();
  ASSERT_EQ(Spawned(), std::vector<std::string>{"Level A"}) << "a loader that is switched off loads nothing by itself";
  GameLevelsController* before = GameLevelsController::Instance();
  before->CompleteGameLevel();
  // The scene is still loading behind the screen, so this call must change no counter. The earlier
  // test without a loading screen differs: there each call in a row counts.
  before->CompleteGameLevel();
  EXPECT_TRUE(tw.world.FindObjectOfType<LevelLoader>(true)->loadingScreen->activeSelf());
  // The load takes real time, so the loop sleeps between frames. It gives up after 400 rounds of 5
  // ms, about 2 s of sleep, so a load that does not finish fails the checks below instead of
  // hanging. From here on the old pointer is compared but not followed, since its controller goes
  // away with the old scene.
  for (int i = 0; i < 400 && GameLevelsController::Instance() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    tw.Step();
  }
  tw.Step();
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Level B"});
  EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 2);
  // Two taps, one completion: a counter of 2 would mean that the second tap had reached the store
  // even though the right level was spawned.
  EXPECT_EQ(store().GetInt("levelFake", -1), 1);
}

}  // namespace
