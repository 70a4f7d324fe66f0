// Two saved components of one entity may not write the same key: the
// content check names the second one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/LoadError.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"
#include "game/save/ISavedEntityListener.h"
#include "game/save/SavedEntity.h"
#include "game/save/SavedEntityData.h"
#include "game/save/SavedKeys.h"
#include "tests/support/TestWorld.h"

namespace {

using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SavedKeys;

// Where saved entities and health components sit in a level with two enemies.
struct LayoutCase {
  const char* name;
  // The four entity and health flags for root and child are independent, so a row can put health
  // on an object with or without a saved entity of its own.
  bool rootEntity;
  bool rootHealth;
  bool childEntity;
  bool childHealth;
  bool secondChildHealth;
  // Errors are counted per shared key and not per component: one clashing pair of health
  // components gives two.
  std::size_t errors;
};

class SavedKeyConflicts : public ::testing::TestWithParam<LayoutCase> {
 protected:
  testing_support::TestWorld tw;
};

// A component belongs to the saved entity on its own object or above it, and only components that
// share an entity can clash. The error is raised for the later writer.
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
  // The path is not a file this test creates; it is the label that each error must carry in its
  // file field.
  SavedKeys::Check("templates/levels/Level.json", *root, errors);
  ASSERT_EQ(errors.size(), c.errors);
  for (const engine::LoadError& e : errors) {
    EXPECT_EQ(e.file, "templates/levels/Level.json");
    EXPECT_NE(e.message.find("DamageableController writes \""), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("one would overwrite the other"), std::string::npos) << e.message;
  }
}

// With both health components under the root's entity, two keys clash and two errors come out.
// Health on the entity's own object counts just like health below it. A child with its own entity
// writes to another record, so that row expects none. Without an entity there is no record to
// share, and health does not demand one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SavedKeyConflicts,
    ::testing::Values(LayoutCase{"TwoUnderOneEntity", true, false, false, true, true, 2},
                      LayoutCase{"OneOnTheEntityAndOneBelow", true, true, false, false, true, 2},
                      LayoutCase{"EachUnderItsOwnEntity", true, true, true, true, false, 0},
                      LayoutCase{"OutsideAnyEntity", false, true, false, true, true, 0},
                      LayoutCase{"OnlyOneUnderTheEntity", true, false, false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same rule through the content check, on a template read from disk instead of objects
// built in code.
TEST(SavedKeysContentCheck, RefusesATemplateWhoseHealthComponentsShareARecord) {
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  // The database is reached through Get and outlives this test, so its root is pointed at the
  // temporary folder here and cleared after the check.
  engine::AssetDatabase::Get().SetRoot(assets.path());
  assets.Write("templates/Arena.json", R"({"name": "Arena", "components": [{"type": "SavedEntity", "id": "arena"}],
    "children": [{"name": "A", "components": [{"type": "DamageableController", "health": 3}]},
                 {"name": "B", "components": [{"type": "DamageableController", "health": 3}]}]})");
  const engine::LoadErrors errors = engine::ContentCheck::CheckAll();
  // Cleared before the assertions, because a failing ASSERT_EQ leaves the test at once and would
  // skip it.
  engine::AssetDatabase::Get().Clear();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, "templates/Arena.json");
  // B is named and not A, as the later of the two writers, with the path starting at the
  // template's root object.
  EXPECT_EQ(errors[0].objectPath, "Arena/B");
}

// A manager whose progress is lost without a saved entity above it.
class ProgressKeeper : public engine::Behaviour, public EntitySaveSystem::ISavedEntityListener {
 public:
  // Both bodies can stay empty: the check learns the keys from the registration below, and this
  // test saves nothing.
  void SaveState(EntitySaveSystem::SavedEntityData&) override {}
  void LoadSavedState(EntitySaveSystem::SavedEntityData&) override {}
};
// Built at namespace scope so that the keys are registered before a test runs. NeedsEntity is what
// turns a missing saved entity into an error for this type.
const EntitySaveSystem::SavedKeysRegistration<ProgressKeeper> progressKeys(
    [](const ProgressKeeper&) { return std::vector<std::string>{"current_stage_index"}; }, SavedKeys::NeedsEntity);

// The keeper below "Saved" is accepted, and the stray one directly under the scene root gives the
// single error. The fighter sits just as far outside a saved entity, but its type does not demand
// one.
TEST(SavedKeysNeedingAnEntity, AreRefusedWithoutOneAndAcceptedBelowOne) {
  testing_support::TestWorld tw;
  auto* scene = engine::SceneObject::Create("Arcade");
  auto* saved = tw.world.CreateObject("Saved", &scene->transform());
  saved->AddComponent<SavedEntity>()->id = "stages";
  tw.world.CreateObject("Manager", &saved->transform())->AddComponent<ProgressKeeper>();
  tw.world.CreateObject("Stray Manager", &scene->transform())->AddComponent<ProgressKeeper>();
  // Health may go unsaved: fighters live outside saved entities.
  tw.world.CreateObject("Fighter", &scene->transform())->AddComponent<DamageableController>();

  engine::LoadErrors errors;
  SavedKeys::Check("scenes/Arcade.json", *scene, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "Arcade/Stray Manager");
  EXPECT_NE(errors[0].message.find("saves \"current_stage_index\" but no saved entity"), std::string::npos)
      << errors[0].message;
}

}  // namespace
