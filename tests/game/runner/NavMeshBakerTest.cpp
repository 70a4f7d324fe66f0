// The level's navigation is baked from the objects it names, and only from
// them; a bake already made (in this process, or shipped in the level's
// baked file) stands in for a new one only when its key matches the inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/nav/NavMeshBakeCache.h"
#include "engine/nav/NavMeshBakeFile.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/platform/LogCapture.h"
#include "tests/support/CaseName.h"

#include "engine/nav/NavMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/NavMeshBaker.h"
#include "tests/support/RunnerLevelNav.h"
#include "tests/support/TestWorld.h"

namespace {

// A level that names no objects still gets a valid instance, so code that holds it needs no
// special case. There is just no surface in it to find.
TEST(NavMeshBaker, NothingToBakeAddsAnEmptyMesh) {
  testing_support::TestWorld tw;
  auto* baker = engine::SceneObject::Create("Level")->AddComponent<RunnerBuilder::NavMeshBaker>();
  tw.Step();
  EXPECT_TRUE(baker->instance().valid());
  engine::NavMeshHit hit;
  EXPECT_FALSE(engine::NavMesh::SamplePosition(engine::Vector3::zero(), hit, 5));
}

// The mesh sits on a child without a transform of its own, so the bake has to search below the
// named object and apply the parent's placement. The other plane stands at the origin and is not
// named.
TEST(NavMeshBaker, BakesTheMeshOfANamedObjectWhereItStands) {
  testing_support::TestWorld tw;
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->transform().SetPosition({0, 0, 30});
  ground->transform().SetLocalScale({2, 1, 2});
  engine::SceneObject* look = engine::SceneObject::Create("Look");
  look->transform().SetParent(&ground->transform(), false);
  look->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Plane;
  engine::SceneObject::Create("Elsewhere")->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Plane;
  auto* baker = engine::SceneObject::Create("Level")->AddComponent<RunnerBuilder::NavMeshBaker>();
  baker->objectsToBake = {ground};
  tw.Step();
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 30}, hit, 0.5f));
  // The plane is 10 units wide before scaling, so it would end 5 units from its centre. A point 7
  // units out on both axes is on the floor only when the scale of 2 is applied.
  EXPECT_TRUE(engine::NavMesh::SamplePosition({7, 0, 37}, hit, 0.5f)) << "placed with the object's scale";
  // The floor runs from z = 20 to z = 40, too far away to be hit from the origin. A hit here could
  // only come from the unnamed plane.
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f)) << "an object not named is not baked";
}

// A 20 x 20 floor to bake, and the baker that names it.
class NavMeshBakerReuse : public ::testing::Test {
 protected:
  // The cache belongs to the process and outlives each test world. Without clearing it, a bake
  // left by an earlier test with the same floor would be taken and the expected source would be
  // wrong.
  void SetUp() override { engine::NavMeshBakeCache::Clear(); }
  // The asset root is global as well; it is pointed back at the shipped folder so that later tests
  // do not look for assets in this test's temporary one.
  void TearDown() override {
    engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
    engine::NavMeshBakeCache::Clear();
  }

  // A level whose floor stands at `x`, its baked file (if named) in the
  // test's own assets folder; started by the next Step.
  RunnerBuilder::NavMeshBaker* Level(float x = 0, const std::string& bakedData = "") {
    // The test world sets the shipped folder when it is made.
    engine::AssetDatabase::Get().SetRoot(folder_.path());
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->transform().SetPosition({x, 0, 0});
    ground->transform().SetLocalScale({2, 1, 2});
    ground->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Plane;
    auto* baker = engine::SceneObject::Create("Level")->AddComponent<RunnerBuilder::NavMeshBaker>();
    // The inputs have to be in place before the caller's next Step, when the baker starts and
    // works out its key from them.
    baker->objectsToBake = {ground};
    baker->bakedData = bakedData;
    return baker;
  }
  // The baker's result as a freshly started level: its file, and the tiles it baked.
  void WriteFileOf(RunnerBuilder::NavMeshBaker& baker) {
    // The temporary folder starts without a "nav" directory, and it has to exist before the file
    // can be written. Write() reports success with an empty string.
    std::filesystem::create_directories(folder_.path() + "/nav");
    ASSERT_EQ(engine::NavMeshBakeFile::Write(baker.BakedFilePath(), baker.key(), *baker.tiles()), "");
  }

  // Each test gets its own folder, so a baked file from one test is not found by another.
  testing_support::TempDir folder_;
};

// All three levels share a world and a process. The first two have the same inputs and so the same
// key; the third floor is shifted by half a unit, which is enough to change it.
TEST_F(NavMeshBakerReuse, ASecondStartOfTheSameLevelTakesTheCachedBakeAndAMovedOneBakes) {
  testing_support::TestWorld tw;
  RunnerBuilder::NavMeshBaker* first = Level();
  tw.Step();
  ASSERT_EQ(first->source(), RunnerBuilder::NavMeshBaker::Source::Bake);
  RunnerBuilder::NavMeshBaker* again = Level();
  tw.Step();
  EXPECT_EQ(again->source(), RunnerBuilder::NavMeshBaker::Source::Cache);
  // The pointers are compared here, so the second level must share the very tiles of the first and
  // not hold an equal copy. For the moved level it is the contents that must differ.
  EXPECT_EQ(again->tiles(), first->tiles());
  RunnerBuilder::NavMeshBaker* moved = Level(0.5f);
  tw.Step();
  EXPECT_EQ(moved->source(), RunnerBuilder::NavMeshBaker::Source::Bake) << "other inputs, other key";
  EXPECT_NE(moved->tiles()->tiles, first->tiles()->tiles);
}

// This runs as two starts of the level. The first finds no file, bakes and writes one; the second
// must load it. The tiles are copied out because the first world, with its baker, ends with the
// block.
TEST_F(NavMeshBakerReuse, AMatchingBakedFileIsUsedAndGivesTheBakedTiles) {
  std::vector<std::vector<unsigned char>> baked;
  {
    testing_support::TestWorld tw;
    RunnerBuilder::NavMeshBaker* baker = Level(0, "nav/Level.nav");
    tw.Step();
    ASSERT_EQ(baker->source(), RunnerBuilder::NavMeshBaker::Source::Bake) << "no file yet";
    WriteFileOf(*baker);
    baked = baker->tiles()->tiles;
  }
  // The first start also left its bake in the cache. It has to go, or the second would be served
  // from there and the file would not be put to the test.
  engine::NavMeshBakeCache::Clear();
  testing_support::TestWorld tw;
  engine::LogCapture log;
  RunnerBuilder::NavMeshBaker* baker = Level(0, "nav/Level.nav");
  tw.Step();
  EXPECT_EQ(baker->source(), RunnerBuilder::NavMeshBaker::Source::File);
  EXPECT_EQ(baker->tiles()->tiles, baked);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f));
}

// `problem` is a piece of the text the baker must give as its reason, which shows that the fault
// was recognised for what it is and not just that loading failed.
struct FileFault {
  const char* name;
  // Spoils the file a level at x = 0 was baked into.
  std::function<void(const std::string& path)> spoil;
  const char* problem;
};

// Lets GoogleTest print a case by its name; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const FileFault& c, std::ostream* os) { *os << c.name; }

class NavMeshBakerFileFault : public NavMeshBakerReuse, public ::testing::WithParamInterface<FileFault> {};

// Same two starts as above, with the file spoiled in between. The level must still get navigation,
// equal to what the first start baked, and the log must say which file was passed over and why.
TEST_P(NavMeshBakerFileFault, IsNamedInAWarningAndTheLevelIsBakedAfresh) {
  std::vector<std::vector<unsigned char>> fresh;
  {
    testing_support::TestWorld tw;
    RunnerBuilder::NavMeshBaker* baker = Level(0, "nav/Level.nav");
    tw.Step();
    WriteFileOf(*baker);
    fresh = baker->tiles()->tiles;
  }
  GetParam().spoil(folder_.path() + "/nav/Level.nav");
  engine::NavMeshBakeCache::Clear();
  testing_support::TestWorld tw;
  engine::LogCapture log;
  RunnerBuilder::NavMeshBaker* baker = Level(0, "nav/Level.nav");
  tw.Step();
  EXPECT_EQ(baker->source(), RunnerBuilder::NavMeshBaker::Source::Bake);
  // One of the faults leaves a well-formed file with another floor in it, so a source of Bake is
  // not proof enough; the tiles themselves are compared.
  EXPECT_EQ(baker->tiles()->tiles, fresh) << "the data a bake gives, never the file's";
  EXPECT_NE(baker->fileProblem().find(GetParam().problem), std::string::npos) << baker->fileProblem();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'nav/Level.nav' is not used: " + baker->fileProblem()));
}

INSTANTIATE_TEST_SUITE_P(
    Every, NavMeshBakerFileFault,
    ::testing::Values(
        FileFault{"Missing", [](const std::string& path) { std::filesystem::remove(path); }, "missing"},
        FileFault{"Damaged",
                  [](const std::string& path) {
                    // Opening for both reading and writing keeps the contents; writing alone would
                    // empty the file. One byte is then replaced in place, so the length stays the
                    // same and the change has to be noticed from the contents.
                    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
                    f.seekp(200);
                    f.put('\x7f');
                  },
                  "damaged"},
        FileFault{"BakedFromOtherInputs",
                  [](const std::string& path) {
                    // The file of a level whose floor stood elsewhere.
                    engine::NavMeshTiles other = engine::NavMeshBuilder::BuildTiles(
                        RunnerBuilder::NavMeshBaker::BuildSettings(),
                        {testing_support::NavSource(engine::PrimitiveType::Plane, {3, 0, 0}, {2, 1, 2})},
                        RunnerBuilder::NavMeshBaker::BakeBounds(), engine::Vector3::zero(),
                        engine::Quaternion::identity());
                    // A default key is written with the tiles, one that does not match the
                    // level's. The file is sound in itself, so it is the comparison of keys that
                    // has to refuse it.
                    engine::NavMeshBakeKey key;
                    ASSERT_EQ(engine::NavMeshBakeFile::Write(path, key, other), "");
                  },
                  "other inputs"}),
    testing_support::ByName{});

}  // namespace
