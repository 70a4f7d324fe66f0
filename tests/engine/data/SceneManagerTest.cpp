// Scenes by build index: loading at the end of the frame, in the background
// with progress, the active build index, the loaded notification, and the
// content check over a whole assets folder.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/data/ContentCheck.h"
#include "engine/platform/LogCapture.h"
#include "engine/routine/Routine.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

using namespace engine;
using data_test::DataTest;
using data_test::Holder;
using data_test::Needy;

namespace {

// Switches between two small scenes by build index and runs the content check over the test's
// whole assets folder. SetUp writes the build list and both scenes, reads the list and loads scene
// 0, so that the tests start with A active. Loads come in three forms: at once, at the next
// tw.Step(), and in the background with activation held back. The check tests add broken files and
// compare the complete list of error lines, and several also count what was logged.
class Scenes : public DataTest {
 protected:
  void SetUp() override {
    // The place in this list is the build index, so A is 0 and B is 1.
    assets.Write("build.json", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})");
    assets.Write("scenes/A.json", R"({"name": "A", "objects": [ {"name": "InA"} ]})");
    assets.Write("scenes/B.json", R"({"name": "B", "objects": [ {"name": "InB", "components": [{"type": "Holder"}]} ]})");
    // The list must be read before a load by index, since it is what turns 0 into scenes/A.json.
    ASSERT_TRUE(SceneManager::LoadBuildList());
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
  }
};

TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
  int notified = 0;
  // The comparison adds 1 for a load of scene 1 and 0 for another, so notified counts the loads of
  // B alone.
  auto token = SceneManager::sceneLoaded().Add([&](Scene& s) { notified += s.buildIndex == 1; });
  SceneManager::LoadScene(1);
  // LoadScene has only noted the request so far. The old scene stays active until the frame is
  // stepped.
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  tw.Step();
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_EQ(notified, 1);
  // InB is the single object left, so InA went away with its scene.
  EXPECT_EQ(tw.world.objectCount(), 1u);
  // The listener writes to a local variable of this test, so it must be gone before the test
  // returns.
  SceneManager::sceneLoaded().Remove(token);
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndWaitsForActivation) {
  auto op = SceneManager::LoadSceneAsync(1);
  // This has to be cleared before the first Step, or a quick load could activate the scene before
  // the checks on the waiting state.
  op->allowSceneActivation = false;
  // The file is read on a worker thread: give it real time.
  for (int i = 0; i < 400 && op->progress() < 0.9f; ++i) {
    tw.Step();
    // 400 rounds of 5 ms give the worker about two seconds of sleep time before the test gives up
    // and the checks below fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A load that has been read but may not activate rests at 0.9. The last tenth belongs to the
  // activation.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  op->allowSceneActivation = true;
  // The file is already read, so one step after the permission is enough to finish.
  tw.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_EQ(tw.world.FindObjectsOfType<Holder>().size(), 1u);
}

TEST_F(Scenes, ABuildIndexOutsideTheListIsAnErrorAndKeepsTheScene) {
  LogCapture log;
  LoadErrors errors;
  // The list has two scenes, so valid indexes are 0 and 1.
  EXPECT_FALSE(SceneManager::LoadSceneNow(7, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(), "build.json: no scene with build index 7 (the build list has 2)");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
}

TEST_F(Scenes, ContentCheckReportsEveryBrokenFileOnce) {
  assets.Write("scenes/C.json", R"({"objects": [ {"name": "X", "components": [{"type": "Holder", "count": 1.5}]} ]})");
  assets.Write("templates/T.json", R"({"name": "T", "components": [{"type": "Nope"}]})");
  assets.Write("data/D.json", R"({"type": "TestSettings", "gravity": "high"})");
  assets.Write("misc/E.json", "{}");
  LogCapture log;
  int files = 0;
  LoadErrors errors = ContentCheck::CheckAll(&files);
  // The seven are build.json, A and B from SetUp and the four files written here. The build list
  // itself counts as a checked file.
  EXPECT_EQ(files, 7);
  std::vector<std::string> lines;
  for (auto& e : errors) lines.push_back(e.ToString());
  // Comparing whole lists proves three things: one line per broken file, nothing about the good
  // files, and an order by path. The count of 1.5 is refused and not cut down to 1.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "data/D.json: TestSettings.gravity: expected a number, found a string",
                       "misc/E.json: no loader for content files in \"misc/\"",
                       "scenes/C.json: X: Holder.count: expected a whole number, found 1.5",
                       "templates/T.json: T: Nope: unknown component type \"Nope\"",
                   }));
}

TEST_F(Scenes, AnEmptyRequiredReferenceIsAContentErrorWithFileObjectAndField) {
  // Lonely leaves partner out and the template below sets it to null; both count as empty. Paired
  // has its reference filled and must not appear in the result.
  assets.Write("scenes/C.json", R"({"objects": [ {"name": "X", "children": [
      {"name": "Lonely", "components": [{"type": "Needy"}]},
      {"name": "Paired", "components": [{"type": "Holder"}, {"type": "Needy", "partner": {"object": "X/Paired", "component": "Holder"}}]}]} ]})");
  assets.Write("templates/T.json", R"({"name": "T", "components": [{"type": "Needy", "partner": null}]})");
  LogCapture log;
  std::vector<std::string> lines;
  for (auto& e : ContentCheck::CheckAll()) lines.push_back(e.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "scenes/C.json: X/Lonely: Needy.partner: required reference is empty: Needy cannot do its work without it",
                       "templates/T.json: T: Needy.partner: required reference is empty: Needy cannot do its work without it",
                   }));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a check reports, it does not also log";
}

TEST_F(Scenes, AnEmptyRequiredReferenceIsLoggedOnceAndTheSceneStillLoads) {
  assets.Write("scenes/C.json", R"({"name": "C", "objects": [ {"name": "Lonely", "components": [{"type": "Needy"}]} ]})");
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/C.json"));
  // The second load meets the same empty reference again, and the warning count below must still
  // be one.
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/C.json"));
  // One Needy after two loads shows that the second scene replaced the first instead of being
  // added to it.
  EXPECT_EQ(tw.world.FindObjectsOfType<Needy>().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "scenes/C.json: Lonely: Needy.partner: required reference is empty: Needy cannot do its work without it"),
            1u);
}

TEST_F(Scenes, AComponentWhoseSceneLacksWhatItNeedsIsReportedByTheCheckAndLoggedOnce) {
  // This replaces the B.json of SetUp, which had a Holder. SetUp loaded scene 0, so B has not been
  // loaded yet.
  assets.Write("scenes/B.json", R"({"name": "B", "objects": [ {"name": "InB", "children": [{"name": "Eye", "components": [{"type": "Seeker"}]}]} ]})");
  const std::string missing = "scenes/B.json: InB/Eye: Seeker: needs a Holder in the scene, and the scene has none";
  {
    // The inner block gives the check a log capture of its own, which ends before the one that
    // counts the warnings of the loads.
    LogCapture log;
    std::vector<std::string> lines;
    for (auto& e : ContentCheck::CheckAll()) lines.push_back(e.ToString());
    EXPECT_EQ(lines, std::vector<std::string>{missing});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  }
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow(1));
  ASSERT_TRUE(SceneManager::LoadSceneNow(1));
  // Two loads give one warning. The check that ran earlier found the same fault and must not have
  // used up that warning.
  EXPECT_EQ(log.Count(LogLevel::Warning, missing), 1u);
  // With a Holder anywhere in the loaded scenes, nothing is missing.
  assets.Write("scenes/B.json", R"({"name": "B", "objects": [ {"name": "InB", "components": [{"type": "Holder"}],
      "children": [{"name": "Eye", "components": [{"type": "Seeker"}]}]} ]})");
  EXPECT_TRUE(ContentCheck::CheckAll().empty());
}

}  // namespace
