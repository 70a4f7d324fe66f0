// The road builder: road data in, a level template out, placed along the
// path, stable from run to run, and nothing written for bad data.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/runner/ObstacleController.h"
#include "game/runner/ObstacleSpinner.h"
#include "game/runner/RoadTemplateWriter.h"
#include "game/runner/RunnerRoadData.h"
#include "game/runner/SegmentController.h"
#include "game/runner/UpgradeWeaponGateController.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;
using RunnerBuilder::RoadTemplateWriter;

// The smallest parts a road needs, in a content folder of its own.
class RoadBuilder : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  // Each test gets a fixture of its own and so a fresh folder; files written by one test cannot
  // reach the next.
  testing_support::TempDir assets;

  // Builds data/roads/Test.json into templates/levels/Test.json and loads
  // the template; null (and the test failed) when either step fails.
  engine::SceneObject* BuildAndLoad() {
    engine::LoadErrors errors;
    if (!RoadTemplateWriter::BuildToFile("data/roads/Test.json", "templates/levels/Test.json", errors)) {
      // ADD_FAILURE does not leave the function, so the null return has to follow it. The list is
      // checked for entries before errors[0] is read.
      ADD_FAILURE() << "build failed: " << (errors.empty() ? "" : errors[0].ToString());
      return nullptr;
    }
    engine::SceneObject* level = engine::AssetDatabase::Get().LoadTemplate("templates/levels/Test.json", &errors);
    if (!level) ADD_FAILURE() << "load failed: " << (errors.empty() ? "" : errors[0].ToString());
    return level;
  }

  void SetUp() override {
    // The road and template paths in these tests are relative to this root, so it has to be set
    // before anything is built or loaded.
    engine::AssetDatabase::Get().SetRoot(assets.path());
    // The last size value, 4, is the segment's length along the road. The expected z positions 7,
    // 21 and 28 in the tests depend on it.
    assets.Write("templates/parts/Segment.json",
                 R"({"name": "Bridge", "components": [{"type": "SegmentController", "size": [6, 3, 4]}]})");
    // GateValueController sits on the child named Value, not on the gate itself, which is why its
    // override key is written "Value:GateValueController".
    assets.Write("templates/parts/Gate.json", R"({"name": "Gate", "components": [
        {"type": "UpgradeWeaponGateController", "value": 1}],
      "children": [{"name": "Value", "components": [{"type": "GateValueController", "valueToIncrease": 0.1}]}]})");
    assets.Write("templates/parts/Rock.json", R"({"name": "Rock"})");
    assets.Write("templates/parts/Runner.json", R"({"name": "Runner", "components": [{"type": "SplineFollower"}]})");
    assets.Write("templates/parts/Finish.json", R"({"name": "Finish"})");
    // The arena carries the EndGameController that an endGame template must have. Rock has no
    // components, so the bad cases use it where a controller is required.
    assets.Write("templates/parts/Arena.json", R"({"name": "End Game", "components": [{"type": "EndGameController"}]})");
    assets.Write("templates/parts/Rig.json", R"({"name": "Rig", "components": [{"type": "CameraTarget"}]})");
    // The table is empty, yet the build that picks Building2 must succeed, so a build does not
    // require the chosen name to be listed here.
    assets.Write("data/Looks.json", R"({"type": "Environments", "environments": []})");
  }


 public:
  // Two segments: two gates, then a rock 1.5 to the right.
  static std::string Road(const std::string& firstSegmentExtra = "", const std::string& rockLane = "1.5") {
    // Static and public because the BadRoad table calls it with no fixture at hand. The extra text
    // lands just before the first segment's closing brace, so it must start with a comma. It may
    // repeat a key such as "gates": the bad cases rely on the later value replacing the earlier
    // one. The lane text goes into the array as it is.
    return R"({"type": "RunnerRoadData", "levelName": "Test Road", "spacing": 10, "startLength": 5,
      "endLength": 5, "roadWidth": 7,
      "runner": {"template": "templates/parts/Runner.json"}, "finish": {"template": "templates/parts/Finish.json"},
      "segments": [
        {"segmentController": {"template": "templates/parts/Segment.json"},
         "gates": [{"template": "templates/parts/Gate.json"}, {"template": "templates/parts/Gate.json"}],
         "gateSetups": [{"value": 0.25, "gateType": "FireRate", "operation": "Sum", "UIModifier": 100},
                        {"value": 2, "gateType": "Range", "operation": "Divide", "valueToIncrease": 0.5}])" +
           firstSegmentExtra + R"(},
        {"segmentController": {"template": "templates/parts/Segment.json"},
         "objects": [{"template": "templates/parts/Rock.json"}], "lanes": [)" +
           rockLane + R"(]}]})";
  }
  // The same road with more fields of its own (each followed by a comma).
  static std::string RoadWith(const std::string& fields, const std::string& firstSegmentExtra = "") {
    // Dropping the opening brace of the plain road lets the new fields go in front of its own: "{"
    // + "\"environment\": ..., " + "\"type\": ...". Without the trailing comma the result is not
    // valid JSON.
    return "{" + fields + Road(firstSegmentExtra).substr(1);
  }

 protected:
  // Checks the built text without writing a template. It uses EXPECT because ASSERT needs a
  // function that returns void; after a failure the caller gets a null JSON value.
  json BuildJson(const std::string& road) {
    assets.Write("data/roads/Test.json", road);
    engine::LoadErrors errors;
    auto text = RoadTemplateWriter::Build("data/roads/Test.json", errors);
    EXPECT_TRUE(text) << (errors.empty() ? "" : errors[0].ToString());
    return text ? json::parse(*text) : json();
  }

  // Looks at direct children and returns the first match as a reference into the given object, so
  // that object must outlive the result. The static empty value gives a missing name something to
  // refer to once the failure is recorded.
  static const json& Child(const json& obj, const std::string& name) {
    for (const json& c : obj["children"])
      if (c.value("name", "") == name) return c;
    static const json none;
    ADD_FAILURE() << "no child " << name;
    return none;
  }

  // Binary mode keeps the bytes as written, so comparing two results compares the files exactly. A
  // file that cannot be opened reads as an empty string.
  std::string ReadFile(const std::string& rel) const {
    std::ifstream in(assets.path() + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(RoadBuilder, PlacesSegmentsAlongThePathWithTheirGatesAndObjects) {
  json level = BuildJson(Road());
  EXPECT_EQ(level["name"], "Test Road");
  const json& built = Child(level, "Road Built");
  const json& gates = Child(built, "Gates");
  // Both segments stand under Gates, even the second, which has no gates. Its rock goes under Misc
  // instead.
  ASSERT_EQ(gates["children"].size(), 2u);
  const json& first = gates["children"][0];
  // The name is the two-digit place on the road, the segment template's own name and the gate
  // count.
  EXPECT_EQ(first["name"], "01 Bridge Gates 2");
  EXPECT_EQ(first["template"], "templates/parts/Segment.json");
  // Straight road: start 5, half of a 4-long segment, then 4 + spacing 10 further.
  EXPECT_NEAR(first["position"][2].get<double>(), 7, 1e-3);
  EXPECT_NEAR(gates["children"][1]["position"][2].get<double>(), 21, 1e-3);
  ASSERT_EQ(first["children"].size(), 2u);
  // Two gates share the road width of 7, so each takes 3.5 and stands at the middle of its half:
  // -1.75 and 1.75.
  EXPECT_NEAR(first["children"][0]["position"][0].get<double>(), -1.75, 1e-3);
  EXPECT_NEAR(first["children"][1]["position"][0].get<double>(), 1.75, 1e-3);
  const json& over = first["children"][1]["overrides"];
  EXPECT_EQ(over["UpgradeWeaponGateController"]["operation"], "Divide");
  EXPECT_EQ(over["UpgradeWeaponGateController"]["gateType"], "Range");
  EXPECT_EQ(over["Value:GateValueController"]["valueToIncrease"], 0.5);
  // The first setup gives no valueToIncrease, so no override is written for it and the gate
  // template's 0.1 stays in force.
  EXPECT_FALSE(first["children"][0]["overrides"].contains("Value:GateValueController"));

  const json& rock = Child(built, "Misc")["children"][0];
  EXPECT_NEAR(rock["position"][0].get<double>(), 1.5, 1e-3);
  // The rock stands at the middle of its segment: 5 + 4 + 10 + 2 = 21. Its lane is the sideways
  // offset.
  EXPECT_NEAR(rock["position"][2].get<double>(), 21, 1e-3);
  EXPECT_TRUE(Child(built, "Enemies")["children"].empty());

  const json& runner = Child(level, "Runner");
  // With no end game, reaching the end of the spline calls PathFinished on the level's root
  // object, which is addressed by the level name.
  const json& end = runner["overrides"]["SplineFollower"]["onEndReached"][0];
  EXPECT_EQ(end["target"]["object"], "Test Road");
  EXPECT_EQ(end["method"], "PathFinished");
  const json& points = Child(level, "Road")["components"][0]["points"];
  // Start, segment, spacing, segment and end add up to 28. Spacing comes between segments, with
  // none after the last.
  EXPECT_NEAR(points.back()["position"][2].get<double>(), 5 + 4 + 10 + 4 + 5, 1e-3);
}

TEST_F(RoadBuilder, EndGameStandsPastTheFinishAndTheEndOfThePathStartsIt) {
  json level = BuildJson(RoadWith(R"("endGame": {"template": "templates/parts/Arena.json"}, "endGameDistance": 3,)"));
  const json& arena = Child(level, "End Game");
  EXPECT_EQ(arena["template"], "templates/parts/Arena.json");
  const double finish = Child(level, "Finish")["position"][2].get<double>();
  // endGameDistance is measured from the finish, not from the start of the road or the last
  // segment.
  EXPECT_NEAR(arena["position"][2].get<double>(), finish + 3, 1e-3);
  const json& hidden = arena["overrides"]["EndGameController"]["hideOnStart"];
  ASSERT_EQ(hidden.size(), 1u) << "no camera rig to hide, only the finish";
  EXPECT_EQ(hidden[0]["object"], "Test Road/Finish");
  const json& end = Child(level, "Runner")["overrides"]["SplineFollower"]["onEndReached"];
  // One entry means StartEndGame takes the place of the PathFinished call that a road without an
  // end game gets.
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["target"]["object"], "Test Road/End Game");
  EXPECT_EQ(end[0]["target"]["component"], "EndGameController");
  EXPECT_EQ(end[0]["method"], "StartEndGame");
}

TEST_F(RoadBuilder, FinishLeavesWhenTheBuiltLevelsEndGameStarts) {
  assets.Write("data/roads/Test.json", RoadWith(R"("endGame": {"template": "templates/parts/Arena.json"},)"));
  engine::SceneObject* level = BuildAndLoad();
  ASSERT_TRUE(level);
  // The manager is made before the level is spawned, so it is there when the level's components
  // start up.
  GameManager* game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
  engine::SceneObject* copy = engine::Spawn(*level);
  tw.Step(2);
  engine::Transform* finish = copy->transform().Find("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->sceneObject().activeSelf()) << "the finish stands while the road is run";
  // The end game is started through the manager while the runner is still on the road, so the
  // finish must go because of that call and not because the path ended.
  game->StartEndGame();
  EXPECT_FALSE(finish->sceneObject().activeSelf());
}

TEST_F(RoadBuilder, ChosenEnvironmentIsSetWhenTheLevelStarts) {
  json level = BuildJson(RoadWith(R"("environment": "Building2", "environments": {"asset": "Looks"},)"));
  // The choice is stored as a SetEnvironment component on its own child object. The build copies
  // the name and the table reference into it, and instantiateOnStart leaves the rest to the
  // running level.
  const json& look = Child(level, "Environment")["components"][0];
  EXPECT_EQ(look["type"], "SetEnvironment");
  EXPECT_EQ(look["background"], "Building2");
  EXPECT_EQ(look["environments"]["asset"], "Looks");
  EXPECT_EQ(look["instantiateOnStart"], true);
}

TEST_F(RoadBuilder, CameraRigFollowsTheRunnerAndTheEndGameHidesItWithTheRunner) {
  json level = BuildJson(RoadWith(R"("camera": {"template": "templates/parts/Rig.json"},
      "endGame": {"template": "templates/parts/Arena.json"},)"));
  const json& rig = Child(level, "Camera Rig");
  EXPECT_EQ(rig["template"], "templates/parts/Rig.json");
  // The target is saved as an object path from the level root plus a component name, so renaming
  // the level or the runner object changes this reference.
  EXPECT_EQ(rig["overrides"]["CameraTarget"]["target"], (json{{"object", "Test Road/Runner"}, {"component", "Transform"}}));
  const json& hidden = Child(level, "End Game")["overrides"]["EndGameController"]["hideOnStart"];
  // The list holds the finish first and then the rig. The runner object itself is not in it.
  ASSERT_EQ(hidden.size(), 2u);
  EXPECT_EQ(hidden[0]["object"], "Test Road/Finish");
  EXPECT_EQ(hidden[1]["object"], "Test Road/Camera Rig");
}

TEST_F(RoadBuilder, RoadWithoutEndGameEnvironmentOrCameraAddsNone) {
  json level = BuildJson(Road());
  // These parts are left out altogether rather than added empty. The default passed to value()
  // covers a child without a name.
  for (const json& c : level["children"]) {
    EXPECT_NE(c.value("name", ""), "End Game");
    EXPECT_NE(c.value("name", ""), "Environment");
    EXPECT_NE(c.value("name", ""), "Camera Rig");
  }
}

TEST_F(RoadBuilder, WrittenTemplateLoadsAndItsSegmentsHoldTheirGates) {
  assets.Write("data/roads/Test.json", Road());
  engine::SceneObject* level = BuildAndLoad();
  ASSERT_TRUE(level);
  engine::SceneObject* copy = engine::Spawn(*level);
  // Segment 0 must be the one with the gates, so the search has to return segments in road order.
  auto segments = copy->GetComponentsInChildren<SegmentController>();
  ASSERT_EQ(segments.size(), 2u);
  ASSERT_EQ(segments[0]->Gates().size(), 2u);
  // Gates() hands out a more general pointer, so the cast also proves that the loaded gate is of
  // the expected type. Index 1 is the second setup, whose value 2 replaces the 1 in the gate
  // template.
  auto* divide = dynamic_cast<UpgradeWeaponGateController*>(segments[0]->Gates()[1].get());
  ASSERT_TRUE(divide);
  EXPECT_EQ(divide->operation, UpgradeWeaponGateController::Operation::Divide);
  EXPECT_FLOAT_EQ(divide->value, 2);
}

// A turning bar is an object like any other to the road: placed on its lane,
// facing down the road, and turning once the level runs.
TEST_F(RoadBuilder, SpinningBarFromRoadDataTurnsOnItsLaneInTheBuiltLevel) {
  // The spinner and the damage sit on the child Arm, so the position checks below also cover a
  // child following its placed parent.
  assets.Write("templates/parts/Bar.json", R"({"name": "Bar", "children": [{"name": "Arm", "components": [
      {"type": "ObstacleSpinner", "degreesPerSecond": 90}, {"type": "ObstacleController", "damage": 5}]}]})");
  std::string road = Road("", "-2");
  // The rock path occurs once in the road text, in the second segment's objects, so this swaps
  // that one object. If the path were missing, replace would throw.
  road.replace(road.find("templates/parts/Rock.json"), std::string("templates/parts/Rock.json").size(),
               "templates/parts/Bar.json");
  assets.Write("data/roads/Test.json", road);
  engine::SceneObject* level = BuildAndLoad();
  ASSERT_TRUE(level);
  engine::SceneObject* copy = engine::Spawn(*level);
  auto* arm = copy->GetComponentInChildren<ObstacleSpinner>();
  ASSERT_TRUE(arm);
  EXPECT_FLOAT_EQ(arm->GetComponent<ObstacleController>()->damage, 5);
  EXPECT_NEAR(arm->transform().position().x, -2, 1e-3);
  EXPECT_NEAR(arm->transform().position().z, 21, 1e-3);
  // The direction is kept by value before stepping, so it still holds the old heading when the two
  // are compared.
  const engine::Vector3 before = arm->transform().right();
  tw.Step(60);
  // 60 steps make one second, and 90 degrees turned gives a dot product of 0. A single step turns
  // 1.5 degrees, which shifts the product by about 0.026, so being one step short would already
  // fail the 0.02 margin.
  EXPECT_NEAR(engine::Vector3::Dot(before, arm->transform().right()), 0, 0.02f) << "a quarter turn in a second";
}

TEST_F(RoadBuilder, BuildingTwiceGivesTheSameFile) {
  assets.Write("data/roads/Test.json", Road());
  engine::LoadErrors errors;
  ASSERT_TRUE(RoadTemplateWriter::BuildToFile("data/roads/Test.json", "templates/levels/Test.json", errors));
  const std::string once = ReadFile("templates/levels/Test.json");
  // The database is cleared and given its root again, as in a new run, so equal output cannot
  // depend on what the first build left loaded.
  engine::AssetDatabase::Get().Clear();
  engine::AssetDatabase::Get().SetRoot(assets.path());
  ASSERT_TRUE(RoadTemplateWriter::BuildToFile("data/roads/Test.json", "templates/levels/Test.json", errors));
  EXPECT_EQ(ReadFile("templates/levels/Test.json"), once);
}

TEST_F(RoadBuilder, WritesOnlyInsideTheAssetsFolder) {
  assets.Write("data/roads/Test.json", Road());
  // Among the refused paths are one that climbs out of the folder, an absolute one and one inside
  // the folder that lacks the .json ending.
  for (const char* out : {"../Test.json", "/tmp/Test.json", "templates/levels/Test.txt", ""}) {
    // A new list for each path keeps the count of exactly one error from including earlier
    // refusals.
    engine::LoadErrors errors;
    EXPECT_FALSE(RoadTemplateWriter::BuildToFile("data/roads/Test.json", out, errors)) << out;
    ASSERT_EQ(errors.size(), 1u) << out;
    EXPECT_EQ(errors[0].field, "--out");
  }
}

struct BadRoadCase {
  const char* name;
  std::string road;
  const char* where;
  const char* field;
};

// RoadBuilder is already a Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class BadRoad : public RoadBuilder, public ::testing::WithParamInterface<BadRoadCase> {};

TEST_P(BadRoad, NamesTheSegmentAndFieldAndWritesNothing) {
  const BadRoadCase& c = GetParam();
  // A file is already in place, so the test shows that a failed build leaves earlier output
  // untouched, which is more than not creating a new file.
  assets.Write("templates/levels/Test.json", "kept");
  assets.Write("data/roads/Test.json", c.road);
  engine::LoadErrors errors;
  EXPECT_FALSE(RoadTemplateWriter::BuildToFile("data/roads/Test.json", "templates/levels/Test.json", errors));
  ASSERT_FALSE(errors.empty());
  bool named = false;
  // The place must begin the error's object path, while the field may appear anywhere in the
  // error's field text. One matching error is enough; others may come with it.
  for (const auto& e : errors) named = named || (e.objectPath.find(c.where) == 0 && e.field.find(c.field) != std::string::npos);
  EXPECT_TRUE(named) << errors[0].ToString();
  EXPECT_EQ(ReadFile("templates/levels/Test.json"), "kept");
}

// Each road is meant to be wrong in one way. Repeating "gates" with a single entry leaves one gate
// for two setups. Lane 9 lies outside a road 7 wide, whose edges are at 3.5 to either side. Two
// null gates keep the count right for the two setups, so the empty entry itself is what gets
// reported. A negative endGameDistance would put the arena in front of the finish.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRoad,
    ::testing::Values(
        BadRoadCase{"MoreSetupsThanGates", RoadBuilder::Road(R"(, "gates": [{"template": "templates/parts/Gate.json"}])"),
                    "segment 1", "gateSetups"},
        BadRoadCase{"LaneOffTheRoad", RoadBuilder::Road("", "9"), "segment 2", "lanes"},
        BadRoadCase{"NegativePrice",
                    RoadBuilder::Road(R"(, "gateSetups": [{"value": 1, "price": -5}])"), "segment 1",
                    "gateSetups[0].price"},
        BadRoadCase{"GateNotSet", RoadBuilder::Road(R"(, "gates": [null, null])"), "segment 1", "gates[0]"},
        BadRoadCase{"NoSegmentTemplate",
                    R"({"type": "RunnerRoadData", "runner": {"template": "templates/parts/Runner.json"},
                        "finish": {"template": "templates/parts/Finish.json"}, "segments": [{}]})",
                    "segment 1", "segmentController"},
        BadRoadCase{"UnknownField", RoadBuilder::Road(R"(, "gatez": [])"), "", "gatez"},
        BadRoadCase{"EndGameWithoutController",
                    RoadBuilder::RoadWith(R"("endGame": {"template": "templates/parts/Rock.json"},)"), "", "endGame"},
        BadRoadCase{"EndGameBeforeTheFinish",
                    RoadBuilder::RoadWith(R"("endGame": {"template": "templates/parts/Arena.json"}, "endGameDistance": -1,)"),
                    "", "endGameDistance"},
        BadRoadCase{"CameraWithoutCameraTarget",
                    RoadBuilder::RoadWith(R"("camera": {"template": "templates/parts/Rock.json"},)"), "", "camera"},
        BadRoadCase{"EnvironmentWithoutTable", RoadBuilder::RoadWith(R"("environment": "Mountains2",)"), "",
                    "environments"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RenameCase {
  const char* name;
  int gates, enemies;
  const char* expected;
};

class RenameSegments : public ::testing::TestWithParam<RenameCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(RenameSegments, NamesEachSegmentFromItsTemplateAndCounts) {
  const RenameCase& c = GetParam();
  // The segment name is taken from this object's name, so "Bridge" here is what the expected names
  // start with.
  auto* bridge = engine::SceneObject::Create("Bridge")->AddComponent<SegmentController>();
  RunnerBuilder::RunnerRoadData road;
  RunnerBuilder::Segment s;
  s.segmentController = bridge;
  // Resizing fills the lists with default entries; just their number matters to the name.
  s.gates.resize(c.gates);
  s.enemies.resize(c.enemies);
  road.segments = {s, s};
  // The two segments start as copies, and clearing the gates of one shows that each name is made
  // from its own counts.
  road.segments[1].gates.clear();
  road.RenameSegments();
  EXPECT_EQ(road.segments[0].name, c.expected);
  EXPECT_EQ(road.segments[1].name.rfind("Bridge", 0), 0u);
  // A count of zero drops the word as well, so the name must not read "Gates 0".
  EXPECT_EQ(road.segments[1].name.find("Gates"), std::string::npos);
}

// Gates come before enemies in the name. There is no place number here; the "01" in a built level
// is not part of what RenameSegments sets.
INSTANTIATE_TEST_SUITE_P(Cases, RenameSegments,
                         ::testing::Values(RenameCase{"GatesAndEnemies", 2, 3, "Bridge Gates 2 Enemies 3"},
                                           RenameCase{"Neither", 0, 0, "Bridge"},
                                           RenameCase{"EnemiesOnly", 0, 1, "Bridge Enemies 1"},
                                           RenameCase{"GatesOnly", 3, 0, "Bridge Gates 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
