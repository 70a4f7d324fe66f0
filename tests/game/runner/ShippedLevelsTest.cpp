// Every shipped level plays to a result, walkable ground is baked for it,
// and the gate content rules hold.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Button.h"
#include "game/combat/EndGameController.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/core/SetEnvironment.h"
#include "game/core/UIManager.h"
#include "game/runner/GatePriceCheck.h"
#include "game/runner/PowerController.h"
#include "game/runner/RoadTemplateWriter.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/runner/SegmentController.h"
#include "tests/support/TestWorld.h"

namespace {

// An empty reference counts as not shown, and so does a panel that is active itself but sits under
// an inactive parent.
bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->sceneObject().activeInHierarchy(); }

// Chooses the level through the stored preferences and then loads scene 0. The first index counts
// from 0 and the second from 1, so level 3 is stored as 2 and 3. An ASSERT that fails here leaves
// this helper but not the calling test, which is why callers check for what they need.
void LoadLevel(int number) {
  engine::PreferenceStore::Current().SetInt(GameLevelsController::GAME_LEVEL_INDEX, number - 1);
  engine::PreferenceStore::Current().SetInt(GameLevelsController::REAL_LEVEL_INDEX, number);
  ASSERT_TRUE(engine::SceneManager::LoadBuildList());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
}

struct LevelCase {
  int level;
  // The runner keeps to the middle of the road: no steering, no choice. It
  // reaches the end of 3 and 5 too weak for their end games' fight.
  const char* result;
};

class ShippedLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(ShippedLevel, PlaysToAResultHeadless) {
  const LevelCase& c = GetParam();
  LoadLevel(c.level);
  // A few frames for the loaded level to set itself up before its singletons and segments are
  // looked at.
  tw.Step(5);
  UIManager* ui = UIManager::Instance();
  ASSERT_TRUE(ui && GameManager::Instance() && GameManager::Instance()->Player);
  EXPECT_GE(engine::World::Current().FindObjectsOfType<SegmentController>().size(), 4u);
  // The run is started through the button a player would press, so the button's wiring to the game
  // is tested along with the level.
  ui->startButton->Press();
  int frames = 0;
  // Stops at 7200 frames, which is 120 s at 60 frames a second. A level that gets stuck then ends
  // with the result "none" and fails instead of hanging the suite.
  while (frames < 60 * 120 && !Shown(ui->succesLevel) && !Shown(ui->failLevel)) {
    tw.Step();
    ++frames;
  }
  const std::string result = Shown(ui->succesLevel) ? "won" : Shown(ui->failLevel) ? "lost" : "none";
  EXPECT_EQ(result, c.result) << "after " << frames / 60.0f << " s";
}

// These results belong to a run without steering. A change to a level's gates, enemies or power
// can turn one around without any fault in the code, and the row then has to follow.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel,
                         ::testing::Values(LevelCase{1, "won"}, LevelCase{2, "won"}, LevelCase{3, "lost"},
                                           LevelCase{4, "won"}, LevelCase{5, "lost"}, LevelCase{6, "lost"},
                                           LevelCase{7, "lost"}, LevelCase{8, "lost"}, LevelCase{9, "lost"},
                                           LevelCase{10, "lost"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Shared by the road tests and the level list test, which also compares it with the size of the
// game's own list.
constexpr int kShippedLevels = 10;

// Reads in binary mode, so line ends reach the comparison unchanged. A file that cannot be opened
// gives an empty string, which then fails as a difference.
std::string ReadAsset(const std::string& rel) {
  std::ifstream in(engine::AssetDatabase::Get().root() + "/" + rel, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ShippedRoad : public ::testing::TestWithParam<int> {
 protected:
  testing_support::TestWorld tw;
};

// A level edited by hand would be lost at its next rebuild.
TEST_P(ShippedRoad, LevelIsExactlyWhatTheRoadBuilderMakesOfItsRoadFile) {
  const std::string name = "Level" + std::to_string(GetParam());
  engine::LoadErrors errors;
  std::optional<std::string> built = RunnerBuilder::RoadTemplateWriter::Build("data/roads/" + name + ".json", errors);
  ASSERT_TRUE(built) << (errors.empty() ? "" : errors[0].ToString());
  // Compares the whole text byte for byte, so formatting counts too. Testing the equality as a
  // bool keeps two complete level files out of the failure message, which gives the rebuild
  // command instead.
  EXPECT_TRUE(*built == ReadAsset("templates/levels/" + name + ".json"))
      << "rebuild it: game build-road data/roads/" << name << ".json --out templates/levels/" << name << ".json";
}

// The end of Range is exclusive, hence the + 1: the numbers run from 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedRoad, ::testing::Range(1, kShippedLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Loads the levels one after another in the same world, so a look left over from the level before
// would show up as a second setter.
TEST(ShippedLevelList, HoldsTheTenLevelsEachDressedUnlikeTheOneBefore) {
  testing_support::TestWorld tw;
  std::vector<Backgrounds> looks;
  for (int level = 1; level <= kShippedLevels; ++level) {
    LoadLevel(level);
    ASSERT_EQ(GameLevelsController::Instance()->gameLevels.size(), static_cast<std::size_t>(kShippedLevels));
    auto setters = engine::World::Current().FindObjectsOfType<SetEnvironment>();
    ASSERT_EQ(setters.size(), 1u) << "level " << level << " sets its look once";
    EXPECT_NE(setters[0]->background, Backgrounds::None) << "level " << level;
    // The first level has nothing to be compared with; from the second on, each look is checked
    // against the last one stored.
    if (!looks.empty()) EXPECT_NE(setters[0]->background, looks.back()) << "level " << level;
    looks.push_back(setters[0]->background);
  }
  // Two looks taking turns would satisfy the check between neighbours, so the list as a whole must
  // also hold at least six different ones.
  EXPECT_GE(std::set<Backgrounds>(looks.begin(), looks.end()).size(), 6u);
}

// The view follows the runner from behind and above, from outside the runner,
// and once the road leads into the end game the arena's camera is the one
// the game looks through (the celebration and the fade are placed by it).
TEST(ShippedLevelCamera, FollowsTheRunnerFromBehindThenGivesWayToTheEndGameCamera) {
  testing_support::TestWorld tw;
  LoadLevel(3);
  tw.Step(5);
  UIManager* ui = UIManager::Instance();
  ASSERT_TRUE(ui && GameManager::Instance() && GameManager::Instance()->Player);
  const engine::Transform& runner = GameManager::Instance()->Player->transform();
  ui->startButton->Press();
  tw.StepSeconds(4);
  // Makes sure the run is under way; a camera behind a runner that never left the start would show
  // nothing about following.
  ASSERT_GT(runner.position().z, 20) << "the runner runs";
  engine::Camera* eye = engine::Camera::main();
  ASSERT_NE(eye, nullptr);
  // A camera parented to the runner would copy its every turn and shift, so it has to hang
  // elsewhere in the scene.
  EXPECT_FALSE(eye->transform().IsChildOf(runner)) << eye->sceneObject().Path();
  // The runner moves toward +z, so a camera behind it has a negative z here and -behind.z is the
  // distance back. The checks allow 7.5 to 8.5 up, 9 to 12.5 back and 1.5 to either side.
  const engine::Vector3 behind = eye->transform().position() - runner.position();
  EXPECT_NEAR(behind.y, 8, 0.5f);
  EXPECT_GT(-behind.z, 9);
  EXPECT_LT(-behind.z, 12.5f);
  EXPECT_NEAR(behind.x, 0, 1.5f);
  auto* endGame = engine::World::Current().FindObjectOfType<EndGameController>();
  ASSERT_NE(endGame, nullptr);
  // Starts the end game directly instead of running the rest of the road, so the outcome does not
  // depend on the runner's power.
  endGame->StartEndGame();
  tw.Step(2);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->sceneObject().name(), "End Game Camera");
}

TEST(ShippedLevelNavigation, TheWholeRoadOfTheLongestLevelIsWalkable) {
  testing_support::TestWorld tw;
  LoadLevel(10);
  tw.Step(3);
  auto* spline = engine::World::Current().FindObjectOfType<engine::Spline>();
  ASSERT_TRUE(spline);
  // Both points lie 2 units inside the ends of the road, away from the edge of the walkable
  // ground.
  const engine::Vector3 start = spline->EvaluateAtDistance(2).position;
  const engine::Vector3 end = spline->EvaluateAtDistance(spline->length() - 2).position;
  engine::NavMeshHit hit;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(start, hit, 1));
  ASSERT_TRUE(engine::NavMesh::SamplePosition(end, hit, 1));
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(start, end, path));
  // Two points can both be on walkable ground and still be cut off from each other. A complete
  // path shows that no gap in the road separates them.
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  // The counter-check: 12 units to the side, with a search radius of 1, nothing walkable may be
  // found.
  EXPECT_FALSE(engine::NavMesh::SamplePosition(start + engine::Vector3(12, 0, 0), hit, 1))
      << "only the road is walkable";
}

TEST(GateContent, ShippedGatesHaveNoNegativePrice) {
  testing_support::TestWorld tw;
  engine::LoadErrors errors;
  GatePriceCheck::CheckAll(errors);
  // The message reads errors[0] only when the check fails, which is when the list is not empty.
  EXPECT_TRUE(errors.empty()) << errors[0].ToString();
}

TEST(GateContent, NegativePriceIsReportedWithFileObjectAndField) {
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  // Points the asset root at a temporary folder, so the one template written below is all the
  // check finds and exactly one error is expected.
  engine::AssetDatabase::Get().SetRoot(assets.path());
  assets.Write("templates/Gate.json", R"({"name": "Gates", "children": [{"name": "Dear",
      "components": [{"type": "GateController", "amount": {"value": -3}}]}]})");
  engine::LoadErrors errors;
  GatePriceCheck::CheckAll(errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "templates/Gate.json");
  // The object is named by its path from the template's root, so the faulty child can be found
  // even among many gates.
  EXPECT_EQ(errors[0].objectPath, "Gates/Dear");
  EXPECT_EQ(errors[0].field, "GateController.amount.value");
}

}  // namespace
