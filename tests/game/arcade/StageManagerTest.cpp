// Stages: the load routine behind the overlay, the state cycle and its
// events, the index that wraps or starts over, the saved index (also a
// damaged one), one load at a time, and saved progress kept across changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/scene/World.h"
#include "game/arcade/StageController.h"
#include "game/arcade/StageData.h"
#include "game/arcade/StageManager.h"
#include "game/core/CameraFade.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "tests/game/save/SaveFixture.h"

using namespace engine;
using save_test::Counter;
using EntitySaveSystem::SavedEntity;

namespace {

// A stage that counts the moments the manager tells it of.
class CountingStage : public StageController {
 public:
  // Counters rather than flags, so that a test can tell a call made once from one made twice.
  int unloaded = 0, loaded = 0, started = 0;
  void OnStageUnloaded() override { ++unloaded; }
  void OnStageLoaded() override { ++loaded; }
  void OnStageStarted() override { ++started; }
};

// MakeStageList fills gameData and Launch builds a scene that points at it. Quit followed by
// another Launch plays a relaunch over the same templates and the same preference store.
class Stages : public save_test::SaveScene {
 protected:
  // Owns the stage data. gameData.stages is filled from plain pointers to it, so it has to outlive
  // every launched scene.
  std::vector<std::unique_ptr<StageData>> stageData_;
  GameData gameData;
  // The templates belong to the fixture and not to the scene, so they outlast Quit and the next
  // Launch can spawn from them.
  std::vector<std::unique_ptr<SceneObject>> templates_;
  StageManager* stages = nullptr;
  SavedEntity* economy = nullptr;
  Counter* coins = nullptr;

  // Stage i's template: a root named "Stage i" with its own saved entity and
  // one saved counter.
  void MakeStageList(int count) {
    for (int i = 0; i < count; ++i) {
      templates_.push_back(World::CreateStagedObject("Stage " + std::to_string(i)));
      SceneObject* root = templates_.back().get();
      auto* entity = root->AddComponent<SavedEntity>();
      // The id follows the index, so a stage spawned again from the same template finds the values
      // its earlier copy saved.
      entity->id = "stage-" + std::to_string(i);
      root->AddComponent<Counter>();
      auto data = std::make_unique<StageData>();
      data->stageTemplate = root->AddComponent<CountingStage>();
      // Has to come before the move below, which leaves data null. Only the owner moves, not the
      // StageData, so this pointer stays valid when stageData_ grows.
      gameData.stages.emplace_back(data.get());
      stageData_.push_back(std::move(data));
    }
  }

  // The scene: save manager, game manager, an economy with a counter, and the
  // stage manager under a saved entity of its own.
  void Launch(int startIndex = -1, bool looping = true, bool autoStart = true) {
    tw.world.BeginBatch();
    MakeManager();
    SceneObject* game = SceneObject::Create("Game");
    game->AddComponent<GameManager>()->gameData = &gameData;
    economy = MakeEntity("economy");
    coins = MakeCounter(economy, "coins");
    SceneObject* obj = SceneObject::Create("Stage Manager");
    // Kept inactive until the id, the start index and both flags are set, so that activation meets
    // the finished settings and not the defaults.
    obj->SetActive(false);
    obj->AddComponent<SavedEntity>()->id = "stages";
    stages = obj->AddComponent<StageManager>();
    // With -1 the saved index decides, or stage 0 if nothing is saved. A start index such as 2
    // beats a saved 0.
    stages->currentStageIndex = startIndex;
    stages->loopStages = looping;
    stages->autoStartStage = autoStart;
    obj->SetActive(true);
    tw.world.EndBatch();
  }
  // Everything goes, as at a quit; only the preference store stays.
  void Quit() {
    // The roots are collected first, because destroying them inside the walk would change the set
    // being walked.
    std::vector<SceneObject*> roots;
    tw.world.ForEachRoot([&](SceneObject& r) { roots.push_back(&r); });
    for (SceneObject* r : roots) DestroyImmediate(r);
    stages = nullptr;
  }
  // The stored text is read before the manager is marked dirty, since the wait compares against it
  // to notice the new save.
  std::string SaveNow() {
    const std::string before = Stored();
    manager->SetDirty();
    return tw.StepUntilStored("save_data", before);
  }
  // Returns without a step if the state is already Started, so it works after a load only because
  // LoadStage leaves that state within the call. The limit makes a stuck load fail the checks that
  // follow instead of hanging the test.
  void StepUntilStarted(int limit = 600) {
    for (int i = 0; i < limit && stages->State() != StageManagerState::Started; ++i) tw.Step();
  }
  // The cast holds because each template gets a CountingStage as its stage; with no current stage
  // it stays null.
  CountingStage* Current() const { return static_cast<CountingStage*>(stages->CurrentStage()); }
  std::string CurrentName() const { return Current() ? Current()->sceneObject().name() : "none"; }
  // An overlay whose canvas is missing or inactive covers nothing, so it counts as 0 whatever
  // alpha its group still holds.
  float OverlayAlpha() const {
    CameraFade* fade = CameraFade::Instance();
    return fade->m_canvasObject && fade->m_canvasObject->activeSelf() ? fade->m_canvasGroup->alpha : 0.0f;
  }
  // Templates are not among the stages found: tests expect 1 here while two or three templates are
  // alive.
  int StagesInScene() const { return static_cast<int>(World::Current().FindObjectsOfType<CountingStage>().size()); }
};

TEST_F(Stages, TheFirstStageIsSpawnedBehindTheCoveredViewAndRevealed) {
  MakeStageList(2);
  Launch();
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1) << "the view is covered from the start";
  std::vector<StageManagerState> states;
  std::vector<std::string> events;
  // Added after Launch and still expected to hear the first load, so that load must finish in a
  // later step and not inside Launch.
  stages->OnStageLoaded.Add([&](Object* sender, const EventArgs&) {
    EXPECT_EQ(sender, stages);
    events.push_back("loaded");
  });
  stages->OnStageStarted.Add([&](Object*, const EventArgs&) { events.push_back("started"); });
  for (int i = 0; i < 120; ++i) {
    tw.Step();
    // Keeps a state only if it differs from the last one seen after a step. 120 steps thus shrink
    // to the changes, and a state that comes and goes within one step leaves no entry.
    if (states.empty() || states.back() != stages->State()) states.push_back(stages->State());
  }
  EXPECT_EQ(states, (std::vector<StageManagerState>{StageManagerState::Loaded, StageManagerState::Started}));
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "started"}));
  EXPECT_EQ(CurrentName(), "Stage 0");
  EXPECT_EQ(Current()->transform().parent(), stages->stageContainer.get());
  EXPECT_EQ(Current()->StageData(), gameData.stages[0].get());
  EXPECT_EQ(Current()->loaded, 1);
  EXPECT_EQ(Current()->started, 1);
  EXPECT_FALSE(stages->LoadingStage());
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0);
}

TEST_F(Stages, ANextStageFadesOutThenReplacesTheOldOneAFrameAfterItIsGone) {
  MakeStageList(2);
  Launch();
  StepUntilStarted();
  CountingStage* first = Current();
  // A Ref turns false once its object is destroyed, which the raw pointer cannot tell. The raw one
  // is read only while the old stage is still fading out.
  Ref<CountingStage> old(first);
  // These start values fail the checks below if the loaded event never comes.
  int stagesWhenLoaded = -1;
  bool oldGoneWhenLoaded = false;
  std::vector<std::string> events;
  stages->OnStageUnloaded.Add([&](Object*, const EventArgs&) { events.push_back("unloaded"); });
  stages->OnStageLoaded.Add([&](Object*, const EventArgs&) {
    events.push_back("loaded");
    oldGoneWhenLoaded = !old;
    stagesWhenLoaded = StagesInScene();
  });
  stages->LoadNextStage();
  // The state changes inside the call, before any step.
  EXPECT_EQ(stages->State(), StageManagerState::Unloading);
  EXPECT_TRUE(stages->LoadingStage());
  tw.Step(10);
  EXPECT_GT(OverlayAlpha(), 0.2f);
  EXPECT_LT(OverlayAlpha(), 1.0f) << "the overlay fades over its default time";
  // In mid-fade the old stage has been told nothing yet; its unload waits for the fade.
  EXPECT_EQ(first->unloaded, 0);
  StepUntilStarted();
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded", "loaded"}));
  EXPECT_TRUE(oldGoneWhenLoaded);
  EXPECT_EQ(stagesWhenLoaded, 1) << "the old stage must be gone before the new one is spawned";
  EXPECT_EQ(CurrentName(), "Stage 1");
  EXPECT_EQ(stages->CurrentStageIndex(), 1);
}

// A played index equal to count stands for the end of the list, where no stage is played.
struct IndexCase {
  std::string name;
  int index, count;
  bool looping;
  int played;
};

// Needs no scene, because PlayedIndexFor is static and works from its three arguments alone.
class StageIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(StageIndex, TheIndexPlaysAStageOfTheListOrTheEndOfIt) {
  const IndexCase& c = GetParam();
  EXPECT_EQ(StageManager::PlayedIndexFor(c.index, c.count, c.looping), c.played);
}

// With looping, 4 of 3 gives 4 - 3 = 1 and -7 gives -7 + 9 = 2; the plain C++ remainder of -7 by 3
// would be -1, outside the list. Without looping, 3 stays 3, the end, and -2 is raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Indices, StageIndex,
    ::testing::Values(IndexCase{"WithinTheList", 1, 3, true, 1}, IndexCase{"PastTheEndWraps", 4, 3, true, 1},
                      IndexCase{"NegativeWrapsFromTheEnd", -1, 3, true, 2},
                      IndexCase{"FarNegativeWraps", -7, 3, true, 2},
                      IndexCase{"PastTheEndWithoutLoopingIsTheEnd", 3, 3, false, 3},
                      IndexCase{"NegativeWithoutLoopingStartsAtTheFirst", -2, 3, false, 0},
                      IndexCase{"NoStagesIsTheEnd", 0, 0, true, 0}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

TEST_F(Stages, ASavedIndexPastTheEndPlaysItsWrappedStageAndStaysSavedAsItWas) {
  MakeStageList(3);
  // Stored before Launch, so the save is already there when the managers start.
  StoreText(R"({"entities":{"stages":{"data":{"current_stage_index":4}}}})");
  Launch();
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), "Stage 1");
  EXPECT_EQ(stages->PlayedStageIndex(), 1);
  // The raw index stays 4 while the played one wraps to 4 - 3 = 1.
  EXPECT_EQ(stages->CurrentStageIndex(), 4);
  // The text put in the store above holds a 4 as well, so a new save is forced and its own output
  // is searched.
  EXPECT_NE(SaveNow().find(R"("current_stage_index":4)"), std::string::npos);
}

TEST_F(Stages, ADesignerSetStartIndexWinsOverTheSavedOne) {
  MakeStageList(3);
  StoreText(R"({"entities":{"stages":{"data":{"current_stage_index":0}}}})");
  Launch(2);
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), "Stage 2");
}

// The saved member is raw JSON pasted in as the value, so the text case carries its own quotes.
struct DamagedCase {
  std::string name;
  std::string saved;
  std::string played;
};

// Takes the parameter through WithParamInterface because Stages already derives from the test
// base, and TestWithParam would bring in a second one.
class DamagedIndex : public Stages, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedIndex, ADamagedSavedIndexStartsAStageOfTheList) {
  MakeStageList(3);
  StoreText(R"({"entities":{"stages":{"data":{"current_stage_index":)" + GetParam().saved + "}}}}");
  Launch();
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), GetParam().played);
}

// Values that are not numbers fall back to stage 0, while numbers go through the usual wrap: -1
// gives 3 - 1 = 2, and 2147483647 leaves a remainder of 1 when divided by 3.
INSTANTIATE_TEST_SUITE_P(Saves, DamagedIndex,
                         ::testing::Values(DamagedCase{"Text", R"("two")", "Stage 0"},
                                           DamagedCase{"Null", "null", "Stage 0"},
                                           DamagedCase{"Negative", "-1", "Stage 2"},
                                           DamagedCase{"Huge", "2147483647", "Stage 1"}),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(Stages, ANegativeIndexWithoutLoopingStartsAtTheFirstStage) {
  MakeStageList(2);
  Launch(-1, false);
  StepUntilStarted();
  // The -1 given to Launch just means that no start index is set; this call is the one that asks
  // for a negative index.
  stages->LoadStage(-3);
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), "Stage 0");
}

TEST_F(Stages, PastTheLastStageWithoutLoopingNothingIsShownAndTheViewStaysCovered) {
  MakeStageList(2);
  Launch(1, false);
  StepUntilStarted();
  stages->LoadNextStage();
  // A fixed number of steps, because Started never comes here and StepUntilStarted would run to
  // its limit.
  tw.Step(120);
  EXPECT_EQ(stages->State(), StageManagerState::Unloaded);
  EXPECT_EQ(stages->CurrentStage(), nullptr);
  EXPECT_EQ(StagesInScene(), 0);
  EXPECT_TRUE(stages->LoadingStage());
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1);
  // The end of the list is not a load in flight: the player can go back.
  stages->LoadStage(0);
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), "Stage 0");
}

TEST_F(Stages, LoopingFromTheLastStagePlaysTheFirstAgain) {
  MakeStageList(2);
  Launch(1);
  StepUntilStarted();
  stages->LoadNextStage();
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), "Stage 0");
  // The index counts on to 2 and is not reset; 2 wraps to 0 in a list of two.
  EXPECT_EQ(stages->CurrentStageIndex(), 2);
}

TEST_F(Stages, WithoutAutoStartTheListenersHearTheStartButTheStageIsNotToldOfIt) {
  MakeStageList(1);
  Launch(-1, true, false);
  int heard = 0;
  stages->OnStageStarted.Add([&](Object*, const EventArgs&) { ++heard; });
  StepUntilStarted();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Current()->started, 0);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0);
}

TEST_F(Stages, ASecondLoadWhileOneRunsIsRefused) {
  MakeStageList(3);
  Launch();
  StepUntilStarted();
  stages->LoadNextStage();
  // The first call has already moved the index to 1, so this one asks for 2. The refusal must
  // leave the index at 1, or it would no longer match the stage being loaded.
  stages->LoadNextStage();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadStage(2) is refused"));
  tw.Step(120);
  EXPECT_EQ(CurrentName(), "Stage 1");
  EXPECT_EQ(stages->CurrentStageIndex(), 1);
  EXPECT_EQ(StagesInScene(), 1);
}

TEST_F(Stages, AStageReachedIsSavedAtOnceAndPlayedAfterARelaunch) {
  MakeStageList(3);
  Launch();
  StepUntilStarted();
  const std::string before = Stored();
  stages->LoadStage(2);
  // Nothing marks the save dirty here, so the load itself has to bring about the save.
  const std::string text = tw.StepUntilStored("save_data", before);
  EXPECT_NE(text.find(R"("current_stage_index":2)"), std::string::npos);
  Quit();
  Launch();
  StepUntilStarted();
  EXPECT_EQ(CurrentName(), "Stage 2");
}

TEST_F(Stages, ChangesNotYetSavedSurviveTheStageChange) {
  MakeStageList(2);
  Launch();
  StepUntilStarted();
  coins->Set(10);
  Current()->GetComponent<Counter>()->Set(5);
  // Puts 10 and 5 into the last save, values that differ from those set later, so a rollback would
  // show.
  SaveNow();
  // A reward for leaving, given after the old stage's values were collected.
  stages->OnStageUnloaded.Add([&](Object*, const EventArgs&) { coins->Set(coins->value + 100); });
  stages->LoadNextStage();
  tw.Step();
  // Made while the old stage fades out: no save has taken them yet.
  coins->Set(77);
  Counter* oldStage = Current()->GetComponent<Counter>();
  oldStage->Set(6);
  StepUntilStarted();
  // 77 set during the fade plus the reward of 100. Values handed back from the last save would
  // give 10, or 110 with the reward.
  EXPECT_EQ(coins->value, 177) << "the refresh for the new stage must not hand back the last save's values";
  stages->LoadStage(0);
  StepUntilStarted();
  // This is a new copy spawned from the template, so the 6 can only come from what was collected
  // when the old copy left; the last forced save held 5.
  EXPECT_EQ(Current()->GetComponent<Counter>()->value, 6) << "the old stage's last change was lost with it";
}

}  // namespace
