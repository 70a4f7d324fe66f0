// Arcade content names its physics layers; the content check reports a name
// the project does not know, with the file, the object and the name.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/LoadError.h"
#include "tests/support/TestWorld.h"

namespace {

struct MisnamedCase {
  std::string name;
  std::string tile;  // a tile template with one misnamed layer
  std::string objectPath;
};

class MisnamedLayers : public ::testing::TestWithParam<MisnamedCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(MisnamedLayers, TheContentCheckNamesTheFileTheObjectAndTheLayer) {
  const MisnamedCase& c = GetParam();
  testing_support::TempDir assets;
  engine::AssetDatabase::Get().SetRoot(assets.path());
  assets.Write("templates/arcade/Tile.json", c.tile);
  const engine::LoadErrors errors = engine::ContentCheck::CheckAll();
  engine::AssetDatabase::Get().Clear();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "templates/arcade/Tile.json");
  EXPECT_EQ(errors[0].objectPath, c.objectPath);
  EXPECT_NE(errors[0].message.find("unknown layer \"Tiles\""), std::string::npos) << errors[0].ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Content, MisnamedLayers,
    ::testing::Values(
        MisnamedCase{"AnObjectsLayer",
                     R"({"name": "Tile", "layer": "Tile", "children": [{"name": "Wall", "layer": "Tiles"}]})",
                     "Tile/Wall"},
        MisnamedCase{"ALayerInAMask",
                     R"({"name": "Tile", "layer": "Tile",
                         "components": [{"type": "TileCollisionController", "layerMask": ["Tile", "Tiles"]}]})",
                     "Tile"}),
    [](const ::testing::TestParamInfo<MisnamedCase>& info) { return info.param.name; });

}  // namespace
