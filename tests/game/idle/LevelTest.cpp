// Experience, level-ups, locked level-ups and the top level.
#include <gtest/gtest.h>

#include <cmath>

#include "game/idle/LevelController.h"
#include "game/idle/StaticModifierController.h"
#include "tests/game/idle/IdleTest.h"

using namespace IdleFramework;

namespace {

// One LevelController whose need per level comes from a constant modifier. Level-ups are counted
// through the event, so a test can check that the level changed and that listeners were told.
class Levels : public idle_test::IdleTest {
 protected:
  LevelController* level = nullptr;
  int levelUps = 0;
  // For both maxLevel and start, -1 means "not set": no top level, and a start at level 0.
  void Make(float need, bool lock, int maxLevel = -1, int start = -1) {
    Build([&] {
      auto* needed = Add<StaticModifierController>("Need");
      needed->modifier = need;
      level = Add<LevelController>("Level");
      level->levelModifier = needed;
      level->lockLevelUp = lock;
      level->maxLevel = maxLevel;
      level->level = start;
    });
    // Added after Build has stepped a frame, so an event raised during creation would not be
    // counted.
    level->OnLevelUp.Add([&](engine::Object*, const engine::EventArgs&) { ++levelUps; });
  }
};

TEST_F(Levels, ExperienceReachingTheNeedRaisesOneLevelAndStartsOver) {
  Make(12, false);
  EXPECT_EQ(level->CurrentLevel(), 0);
  EXPECT_EQ(level->CurrentXp(), 0);
  EXPECT_FALSE(level->AddXp(5));
  EXPECT_FALSE(level->AddXp(5));
  EXPECT_FLOAT_EQ(level->CurrentLevelProgress(), 10.0f / 12);
  // 5 + 5 + 5 makes 15 against a need of 12. The surplus of 3 is dropped and not carried into the
  // next level.
  EXPECT_TRUE(level->AddXp(5));
  EXPECT_TRUE(level->DidLevelUp);
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_EQ(level->CurrentXp(), 0);
  EXPECT_EQ(levelUps, 1);
}

TEST_F(Levels, LockedLevelUpWaitsForConfirmationAndGathersNothingMeanwhile) {
  Make(10, true);
  EXPECT_TRUE(level->AddXp(10));
  EXPECT_TRUE(level->levelLocked);
  EXPECT_EQ(level->CurrentLevel(), 0);
  // While the level-up waits, a gain is refused and the experience stays at 10.
  EXPECT_FALSE(level->AddXp(3));
  EXPECT_EQ(level->CurrentXp(), 10);
  EXPECT_EQ(levelUps, 0);
  level->LevelUp();
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_FALSE(level->levelLocked);
  EXPECT_EQ(level->CurrentXp(), 0);
  EXPECT_EQ(levelUps, 1);
  level->LevelUp();  // not locked: no confirmation to give
  EXPECT_EQ(level->CurrentLevel(), 1);
}

TEST_F(Levels, AtTheTopLevelExperienceIsRefusedButSetLevelStillGoesBeyond) {
  Make(10, false, 5, 5);
  EXPECT_TRUE(level->IsMaxLevel());
  EXPECT_FALSE(level->AddXp(100));
  EXPECT_EQ(level->CurrentLevelProgress(), 1);
  // Only AddXp respects the top level here; SetLevel goes past it and still raises the event.
  level->SetLevel(6);
  EXPECT_EQ(level->CurrentLevel(), 6);
  EXPECT_EQ(levelUps, 1);
}

// With no modifier the need is 0, so even a gain of 0 reaches it. Progress divides by that need,
// and 0 / 0 is not a finite number, so a caller showing progress must expect this.
TEST_F(Levels, WithoutLevelModifierEveryGainLevelsUpAndProgressIsNotFinite) {
  Build([&] { level = Add<LevelController>("Level"); });
  EXPECT_EQ(level->CurrentLevelXp(), 0);
  EXPECT_FALSE(std::isfinite(level->CurrentLevelProgress()));
  EXPECT_TRUE(level->AddXp(0));
  EXPECT_EQ(level->CurrentLevel(), 1);
}

}  // namespace
