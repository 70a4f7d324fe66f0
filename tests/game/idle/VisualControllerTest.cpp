// Scene objects shown while an upgrade's or a level's level is in range.
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/idle/LevelController.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/VisualLevelController.h"
#include "game/idle/VisualUpgradeController.h"
#include "tests/game/idle/IdleTest.h"

using namespace IdleFramework;

namespace {

// Checks that controllers switch scene objects on and off as the level they watch moves in and out
// of a range. One object, created active before the entities are built, stands for the visuals.
// Each test puts it in a controller's list, changes the level or the controller's source, and
// reads the object's active flag. The later tests cover which events a controller listens to after
// its upgrade is replaced or it is disabled.
class Visuals : public idle_test::IdleTest {
 protected:
  engine::SceneObject* shown = nullptr;
  void SetUp() override { shown = engine::SceneObject::Create("Shown"); }
  // Writes the level as a field, so it is called inside Build, where it is the starting level and
  // not a change.
  UpgradeController* MakeUpgrade(const char* name, int level) {
    auto* u = Add<UpgradeController>(name);
    u->level = level;
    return u;
  }
};

// No maximum is set, so the range has no upper end: level 1 hides the object, 2 shows it, and it
// stays on up to level 5.
TEST_F(Visuals, OpenRangeShowsFromTheMinimumOnAsLevelsAreBought) {
  UpgradeController* u = nullptr;
  Build([&] {
    u = MakeUpgrade("U", 1);
    auto* v = Add<VisualUpgradeController>("V");
    v->upgrade = u;
    v->minLevel = 2;
    // The null entry has to be skipped without stopping the real object from being switched.
    v->sceneObjects = {shown, nullptr};
  });
  EXPECT_FALSE(shown->activeSelf());
  u->LevelUp();
  EXPECT_TRUE(shown->activeSelf());
  for (int i = 0; i < 3; ++i) u->LevelUp();
  EXPECT_TRUE(shown->activeSelf());
}

// Bounds of -3 and -2 are both raised to 0, which leaves a range of the single level 0. The object
// shows there and hides at level 1.
TEST_F(Visuals, ClosedRangeShowsOnlyInsideAndBadBoundsAreMended) {
  UpgradeController* u = nullptr;
  VisualUpgradeController* v = nullptr;
  Build([&] {
    u = MakeUpgrade("U", 0);
    v = Add<VisualUpgradeController>("V");
    v->upgrade = u;
    v->minLevel = -3;
    v->maxLevel = -2;
    v->sceneObjects = {shown};
  });
  EXPECT_EQ(v->minLevel, 0);
  EXPECT_EQ(v->maxLevel, 0);
  EXPECT_TRUE(shown->activeSelf());
  u->LevelUp();
  EXPECT_FALSE(shown->activeSelf());
}

// The maximum is inclusive: level 5 still shows the object and 6 hides it.
TEST_F(Visuals, LevelRangeHidesWhenTheLevelLeavesIt) {
  LevelController* level = nullptr;
  Build([&] {
    level = Add<LevelController>("Level");
    level->level = 5;
    auto* v = Add<VisualLevelController>("V");
    v->level = level;
    v->minLevel = 3;
    v->maxLevel = 5;
    v->sceneObjects = {shown};
  });
  EXPECT_TRUE(shown->activeSelf());
  level->LevelUp();
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(Visuals, ReplacedUpgradeIsNoLongerHeardAndTheNewOneIs) {
  UpgradeController *oldOne = nullptr, *newOne = nullptr;
  VisualUpgradeController* v = nullptr;
  Build([&] {
    oldOne = MakeUpgrade("Old", 0);
    newOne = MakeUpgrade("New", 0);
    v = Add<VisualUpgradeController>("V");
    v->upgrade = oldOne;
    v->minLevel = 1;
    v->sceneObjects = {shown};
  });
  v->SetUpgrade(newOne);
  // This brings the old upgrade to level 1, inside the range, so the object would appear if the
  // controller still listened to it.
  oldOne->LevelUp();
  EXPECT_FALSE(shown->activeSelf());
  newOne->LevelUp();
  EXPECT_TRUE(shown->activeSelf());
}

// A controller given its upgrade while disabled must not end up listening
// twice, or it would go on reacting after being disabled again.
TEST_F(Visuals, ADisabledControllerGivenAnUpgradeListensOnlyWhileEnabled) {
  UpgradeController* u = nullptr;
  VisualUpgradeController* v = nullptr;
  Build([&] {
    u = MakeUpgrade("U", 0);
    v = Add<VisualUpgradeController>("V");
    v->minLevel = 1;
    v->sceneObjects = {shown};
  });
  v->SetEnabled(false);
  // The upgrade is given while disabled and the controller enabled afterwards, two points at which
  // it could subscribe. One disabling must leave nothing behind.
  v->SetUpgrade(u);
  v->SetEnabled(true);
  v->SetEnabled(false);
  u->LevelUp();
  EXPECT_TRUE(shown->activeSelf());  // untouched: the controller is not listening
  // Counts the listeners directly; a double subscription with a single removal would leave 1.
  EXPECT_EQ(u->OnUpgrade.listenerCount(), 0u);
}

// Without a level there is nothing to compare with the range, so the object keeps the active state
// it was created with.
TEST_F(Visuals, ALevelControllerWithoutLevelIsReportedAndLeavesItsObjects) {
  engine::LogCapture log;
  Build([&] {
    auto* v = Add<VisualLevelController>("V");
    v->minLevel = 1;
    v->sceneObjects = {shown};
  });
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[VisualLevelController] 'V' has no level"));
}

}  // namespace
