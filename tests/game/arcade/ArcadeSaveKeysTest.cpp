// Cost points and unlockables under one saved entity share its record: the
// content check refuses those whose keys would overwrite each other, and a
// stage manager that has no record to keep its stage in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/LoadError.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arcade/CostProxyController.h"
#include "game/arcade/StageManager.h"
#include "game/arcade/TileController.h"
#include "game/arcade/TileUnlockInteractionTrigger.h"
#include "game/arcade/UnlockableController.h"
#include "game/save/SavedEntity.h"
#include "game/save/SavedKeys.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds object trees in code and counts the errors SavedKeys::Check reports for them. Each case
// lists savers of these kinds, which the test places under one saved entity, so that their keys
// meet in one record. The last test covers a different rule, that a StageManager needs a saved
// entity above it. Nothing is saved or loaded here: the trees are only checked.
enum class Kind { CostPoint, Unlockable, Tile, TilePad };

// The prefix is applied to each kind but TilePad, which is created without one, so the pads'
// entries leave it empty.
struct Saver {
  Kind kind;
  std::string prefix;
};

struct KeysCase {
  std::string name;
  std::vector<Saver> savers;  // all under one saved entity
  // The exact number of reports expected, with 0 for layouts that may share the record.
  std::size_t errors;
};

class ArcadeSaveKeys : public ::testing::TestWithParam<KeysCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(ArcadeSaveKeys, SaversOfOneEntityMustNotShareKeys) {
  const KeysCase& c = GetParam();
  auto* root = engine::SceneObject::Create("Stage");
  // The saved entity sits on the root and each saver is created somewhere below it, so they all
  // belong to the record "stage".
  root->AddComponent<EntitySaveSystem::SavedEntity>()->id = "stage";
  engine::SceneObject* last = root;
  for (const Saver& s : c.savers) {
    // Tile pads sit below their tile; everything else side by side.
    engine::Transform* parent = s.kind == Kind::TilePad ? &last->transform() : &root->transform();
    auto* obj = tw.world.CreateObject("Saver", parent);
    switch (s.kind) {
      case Kind::CostPoint: obj->AddComponent<CostProxyController>()->prefix = s.prefix; break;
      case Kind::Unlockable: obj->AddComponent<UnlockableController>()->prefix = s.prefix; break;
      case Kind::Tile: obj->AddComponent<TileController>()->prefix = s.prefix; break;
      case Kind::TilePad: obj->AddComponent<TileUnlockInteractionTrigger>(); break;
    }
    // This is updated after pads as well. In TwoPadsOnOneTile the second pad therefore hangs under
    // the first, which still puts both below the tile.
    last = obj;
  }
  engine::LoadErrors errors;
  // The tree is handed over directly, and the path only says which file the errors are about. No
  // such file is read here.
  EntitySaveSystem::SavedKeys::Check("templates/arcade/Stage.json", *root, errors);
  EXPECT_EQ(errors.size(), c.errors);
  for (const engine::LoadError& e : errors)
    EXPECT_NE(e.message.find("one would overwrite the other"), std::string::npos) << e.message;
}

// Two unlockables with different prefixes clash once, on the flag. With the same prefix their cost
// keys clash as well, which makes 2. A cost point has no flag, so a shared prefix gives 1, also
// when the other saver is an unlockable.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ArcadeSaveKeys,
    ::testing::Values(
        KeysCase{"CostPointsWithTheirOwnPrefixes", {{Kind::CostPoint, "forge"}, {Kind::CostPoint, "mill"}}, 0},
        KeysCase{"CostPointsWithOnePrefix", {{Kind::CostPoint, "forge"}, {Kind::CostPoint, "forge"}}, 1},
        KeysCase{"ACostPointAndAnUnlockableWithOnePrefix", {{Kind::CostPoint, "forge"}, {Kind::Unlockable, "forge"}}, 1},
        // The flag's key has no prefix: one unlockable per entity.
        KeysCase{"TwoUnlockables", {{Kind::Unlockable, "a"}, {Kind::Unlockable, "b"}}, 1},
        KeysCase{"TwoUnlockablesWithOnePrefix", {{Kind::Unlockable, ""}, {Kind::Unlockable, ""}}, 2},
        KeysCase{"ATileAndItsPad", {{Kind::Tile, ""}, {Kind::TilePad, ""}}, 0},
        KeysCase{"TwoPadsOnOneTile", {{Kind::Tile, ""}, {Kind::TilePad, ""}, {Kind::TilePad, ""}}, 2}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

TEST(StageManagerSaveKeys, AManagerWithNoSavedEntityAboveItIsRefused) {
  testing_support::TestWorld tw;
  auto* scene = engine::SceneObject::Create("Arcade");
  scene->SetActive(false);  // checked as content, never run
  auto* saved = tw.world.CreateObject("Stages", &scene->transform());
  saved->AddComponent<EntitySaveSystem::SavedEntity>()->id = "stages";
  saved->AddComponent<StageManager>();
  // This manager sits beside "Stages" and not below it, so that object's saved entity does not
  // count for it, and the root has none.
  tw.world.CreateObject("Stray Stages", &scene->transform())->AddComponent<StageManager>();
  engine::LoadErrors errors;
  EntitySaveSystem::SavedKeys::Check("scenes/Arcade.json", *scene, errors);
  // Exactly one error shows that the manager on the saved object is accepted, and the path shows
  // that the stray one is refused.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "Arcade/Stray Stages");
}

}  // namespace
