// The loading bar is full once the background load reports 0.9.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelLoader.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace {

// Covers the loader in two parts: a table for the static conversion from load progress to bar
// value, and one real background load between two scenes written to a temporary folder. In the
// second part the loader shows its screen before its first frame, the file is read on a worker
// thread while the test keeps stepping, and the bar must be full by the time the active scene
// changes.
struct BarCase {
  float progress;
  float bar;
};

class LevelLoaderBar : public ::testing::TestWithParam<BarCase> {};

// The progress is divided by 0.9 and held within 0 to 1. So 0.45 gives 0.5, 0.9 gives 1, 1 would
// give about 1.11 and is cut to 1, and -0.2 is raised to 0.
TEST_P(LevelLoaderBar, ShowsProgressOverNinetyPercentClamped) {
  EXPECT_FLOAT_EQ(LevelLoader::SliderValue(GetParam().progress), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelLoaderBar,
                         ::testing::Values(BarCase{0, 0}, BarCase{0.45f, 0.5f}, BarCase{0.9f, 1}, BarCase{1, 1},
                                           BarCase{-0.2f, 0}),
                         [](const auto& info) { return "Progress" + CaseName(info.param.progress); });

class LevelLoading : public ::testing::Test {
 protected:
  LevelLoading() { engine::AssetDatabase::Get().SetRoot(assets.path()); }
  // The asset database is shared by the whole process, while the folder it points to belongs to
  // this fixture, so it is cleared before the folder object goes.
  ~LevelLoading() override { engine::AssetDatabase::Get().Clear(); }
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
};

TEST_F(LevelLoading, ShowsTheLoadingScreenAndAFullBarBeforeTheNextSceneComesIn) {
  // The order of this list sets the build indices: A is 0 and B is 1, the index the loader is
  // given below.
  assets.Write("build.json", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})");
  assets.Write("scenes/A.json", R"({"name": "A", "objects": [{"name": "InA"}]})");
  assets.Write("scenes/B.json", R"({"name": "B", "objects": [{"name": "InB"}]})");
  ASSERT_TRUE(engine::SceneManager::LoadBuildList());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  // The screen outlives the scene it was shown from, as a loading screen does.
  engine::SceneObject* screen = engine::RectTransform::CreateObject("Loading");
  // Hidden first, so that only the loader can be the one that shows it.
  screen->SetActive(false);
  engine::DontDestroyOnLoad(screen);
  auto* slider = screen->AddComponent<engine::Slider>();
  auto* loader = engine::SceneObject::Create("Loader")->AddComponent<LevelLoader>();
  loader->loadingScreen = screen;
  loader->slider = slider;
  loader->listIndex = 1;
  tw.Step();  // before its first frame the loader starts on its list index
  EXPECT_TRUE(screen->activeSelf());
  // The file is read on a worker thread: give it real time.
  for (int i = 0; i < 400 && engine::SceneManager::activeSceneBuildIndex() == 0; ++i) {
    // At most 400 rounds of 5 ms, about two seconds of sleep, so a load that never finishes ends
    // in the assert below and not in a hang.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    tw.Step();
  }
  ASSERT_EQ(engine::SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_EQ(slider->value(), 1) << "the bar is full before the next scene comes in";
  EXPECT_TRUE(screen->activeSelf());
}

}  // namespace
