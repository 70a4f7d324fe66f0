// Two saved components of one entity may not write the same key: the
// content check names the second one.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/LoadError.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"
#include "game/save/SavedEntity.h"
#include "game/save/SavedKeys.h"
#include "tests/support/TestWorld.h"

namespace {

using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SavedKeys;

// Where saved entities and health components sit in a level with two enemies.
struct LayoutCase {
  const char* name;
  bool rootEntity;
  bool rootHealth;
  bool childEntity;
  bool childHealth;
  bool secondChildHealth;
  std::size_t errors;
};

class SavedKeyConflicts : public ::testing::TestWithParam<LayoutCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(SavedKeyConflicts, AreReportedOncePerSharedKeyOfTheLaterWriter) {
  const LayoutCase& c = GetParam();
  auto* root = engine::SceneObject::Create("Level");
  if (c.rootEntity) root->AddComponent<SavedEntity>()->id = "level";
  if (c.rootHealth) root->AddComponent<DamageableController>();
  auto* child = tw.world.CreateObject("Enemy", &root->transform());
  if (c.childEntity) child->AddComponent<SavedEntity>()->id = "enemy";
  if (c.childHealth) child->AddComponent<DamageableController>();
  auto* second = tw.world.CreateObject("Enemy2", &root->transform());
  second->SetActive(false);  // hidden objects save too
  if (c.secondChildHealth) second->AddComponent<DamageableController>();

  engine::LoadErrors errors;
  SavedKeys::Check("templates/levels/Level.json", *root, errors);
  ASSERT_EQ(errors.size(), c.errors);
  for (const engine::LoadError& e : errors) {
    EXPECT_EQ(e.file, "templates/levels/Level.json");
    EXPECT_NE(e.message.find("DamageableController writes \""), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("one would overwrite the other"), std::string::npos) << e.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SavedKeyConflicts,
    ::testing::Values(LayoutCase{"TwoUnderOneEntity", true, false, false, true, true, 2},
                      LayoutCase{"OneOnTheEntityAndOneBelow", true, true, false, false, true, 2},
                      LayoutCase{"EachUnderItsOwnEntity", true, true, true, true, false, 0},
                      LayoutCase{"OutsideAnyEntity", false, true, false, true, true, 0},
                      LayoutCase{"OnlyOneUnderTheEntity", true, false, false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedKeysContentCheck, RefusesATemplateWhoseHealthComponentsShareARecord) {
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  engine::AssetDatabase::Get().SetRoot(assets.path());
  assets.Write("templates/Arena.json", R"({"name": "Arena", "components": [{"type": "SavedEntity", "id": "arena"}],
    "children": [{"name": "A", "components": [{"type": "DamageableController", "health": 3}]},
                 {"name": "B", "components": [{"type": "DamageableController", "health": 3}]}]})");
  const engine::LoadErrors errors = engine::ContentCheck::CheckAll();
  engine::AssetDatabase::Get().Clear();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, "templates/Arena.json");
  EXPECT_EQ(errors[0].objectPath, "Arena/B");
}

}  // namespace
