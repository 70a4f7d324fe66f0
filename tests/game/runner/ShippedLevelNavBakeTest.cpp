// Every shipped level's baked navigation file is what baking the level now
// gives: a level edited without `game bake-nav` fails here.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshBakeCache.h"
#include "engine/nav/NavMeshBakeFile.h"
#include "game/runner/NavMeshBakeFiles.h"
#include "game/runner/NavMeshBaker.h"
#include "tests/support/TestWorld.h"

namespace {

using RunnerBuilder::NavMeshBaker;
using RunnerBuilder::NavMeshBakeFiles;

TEST(ShippedLevelNavBake, EveryLevelsBakedFileHoldsTheKeyAndTilesOfAFreshBake) {
  testing_support::TestWorld tw;
  // With stored bakes on, the baker could take its tiles from the very file under test and the
  // comparison would pass by itself.
  NavMeshBaker::UseStoredBakes(false);
  const int levels = NavMeshBakeFiles::LevelCount();
  for (int level = 1; level <= levels; ++level) {
    NavMeshBakeFiles::StartLevel(level, [&](NavMeshBaker* baker) {
      // A failed ASSERT returns from this callback alone, so the loop goes on to the next level
      // and the setting is still restored at the end.
      ASSERT_TRUE(baker) << "level " << level << " has no navigation baker";
      SCOPED_TRACE("level " + std::to_string(level) + ", " + baker->bakedData);
      ASSERT_FALSE(baker->bakedData.empty()) << "the level's baker names no baked file";
      std::string problem;
      engine::NavMeshBakeFile::Contents file = engine::NavMeshBakeFile::Read(baker->BakedFilePath(), problem);
      ASSERT_TRUE(file.tiles) << problem;
      // The key shows changed inputs; the tiles below also catch a baker that gives another result
      // for the same inputs.
      EXPECT_EQ(file.key.Hex(), baker->key().Hex()) << "baked from other inputs: run game bake-nav";
      EXPECT_TRUE(file.tiles->tiles == baker->tiles()->tiles) << "other tiles than a bake gives: run game bake-nav";
    });
  }
  NavMeshBaker::UseStoredBakes(true);
  engine::NavMeshBakeCache::Clear();
  // Keeps an empty or shortened level list from passing unnoticed.
  EXPECT_GE(levels, 10);
}

}  // namespace
