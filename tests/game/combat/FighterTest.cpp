// Fighters: sensor radii, the visible enemies, the choice of the current
// target every frame, and facing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Quaternion.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/CaseName.h"

namespace {

using combat_test::CombatScene;
using combat_test::Fighter;
using combat_test::Kind;

// Checks how a fighter turns what its sensors report into one current target, and how it judges
// whether it faces that target. Enemies that the detect sensor reports enter visibleTargets, and
// every frame the best of them becomes the current target. The tests place fighters, let the scene
// settle so the sensors have reported, change one thing, and then look either at once or after a
// single step. That difference matters: some changes act immediately, while a new choice waits for
// the next frame.
class Fighters : public CombatScene {};

TEST_F(Fighters, DetectionNeverReachesLessFarThanTheRange) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  hero.fighter->detectRadius = 4;
  hero.fighter->rangeRadius = 6;
  // The range of 6 is larger than the detection radius of 4, so the detect sensor is widened to 6.
  // Otherwise a target could be in range without having been detected.
  hero.fighter->RestoreDetectionAndRange();
  EXPECT_FLOAT_EQ(hero.detect->GetRadius(), 6);
  EXPECT_FLOAT_EQ(hero.range->GetRadius(), 6);
  // Sets the radii of the sensors only. The fighter's own fields keep 4 and 6, so a later restore
  // can return to them.
  hero.fighter->SetDetectionAndRange(10, 2);
  EXPECT_FLOAT_EQ(hero.detect->GetRadius(), 10);
  EXPECT_FLOAT_EQ(hero.range->GetRadius(), 2);
  EXPECT_FLOAT_EQ(hero.fighter->detectRadius, 4) << "the designer values stay";
}

struct PickCase {
  const char* name;
  int firstPriority;
  float firstDistance;
  bool firstHidden;
  bool firstFriendly;
  int secondPriority;
  float secondDistance;
  int expected;  // 0 first, 1 second
};

class CurrentTargetChoice : public CombatScene, public ::testing::WithParamInterface<PickCase> {};

TEST_P(CurrentTargetChoice, IsTheBestVisibleEnemy) {
  const PickCase& c = GetParam();
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter first = Make("First", c.firstFriendly, {0, 0, c.firstDistance}, Kind::None, 10, c.firstPriority);
  // Stands on the opposite side of the hero from the first, so a positive distance in the table
  // means the same for both.
  Fighter second = Make("Second", false, {0, 0, -c.secondDistance}, Kind::None, 10, c.secondPriority);
  Settle();
  // Hidden only after settling, so the first has already been seen and has to be dropped again,
  // not merely overlooked.
  if (c.firstHidden) {
    first.root->SetActive(false);
    tw.Step();
  }
  ASSERT_NE(hero.fighter->CurrentVisibleTarget(), nullptr);
  EXPECT_EQ(hero.fighter->CurrentVisibleTarget(), c.expected == 0 ? first.health : second.health);
}

// Priority is compared before distance: 2 at a distance of 10 beats 1 at a distance of 3. On equal
// priority the nearer one wins, 3 against 5. Being hidden or on the hero's own side rules a
// fighter out, even with priority 5 at a distance of 2.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentTargetChoice,
                         ::testing::Values(PickCase{"HigherPriorityFarAway", 2, 10, false, false, 1, 3, 0},
                                           PickCase{"NearerOnEqualPriority", 0, 5, false, false, 0, 3, 1},
                                           PickCase{"NearerFirstOnEqualPriority", 0, 2, false, false, 0, 3, 0},
                                           PickCase{"HiddenIsNeverChosen", 5, 2, true, false, 0, 3, 1},
                                           PickCase{"OwnSideIsNeverChosen", 5, 2, false, true, 0, 3, 1}),
                         testing_support::ByName{});

TEST_F(Fighters, NearerEnemyTakesOverInTheFrameItIsNearer) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter a = Make("A", false, {0, 0, 3}, Kind::None);
  Fighter b = Make("B", false, {0, 0, -5}, Kind::None);
  Settle();
  ASSERT_EQ(hero.fighter->CurrentVisibleTarget(), a.health);
  // B goes from 5 units away to 2, nearer than A at 3, and one step must be enough to switch.
  b.root->transform().SetPosition({0, 0, -2});
  tw.Step();
  EXPECT_EQ(hero.fighter->CurrentVisibleTarget(), b.health);
}

TEST_F(Fighters, DeadEnemyLeavesAtOnceAndTheNextFrameChoosesAnother) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter a = Make("A", false, {0, 0, 3}, Kind::None);
  Fighter b = Make("B", false, {0, 0, 5}, Kind::None);
  Settle();
  ASSERT_EQ(hero.fighter->CurrentVisibleTarget(), a.health);
  a.health->Kill();
  // No step has run since the kill: the dead enemy is dropped at once, but B, still in the list,
  // becomes the target only in the next frame's choice.
  EXPECT_EQ(hero.fighter->CurrentVisibleTarget(), nullptr);
  EXPECT_EQ(hero.fighter->visibleTargets.size(), 1u);
  tw.Step();
  EXPECT_EQ(hero.fighter->CurrentVisibleTarget(), b.health);
}

TEST_F(Fighters, SetTargetHoldsOnlyUntilTheNextFrame) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter a = Make("A", false, {0, 0, 3}, Kind::None);
  Fighter far = Make("Far", false, {0, 0, 40}, Kind::None);
  Settle();
  // Far is 40 units away with A much nearer at 3, yet the call accepts it. The next frame chooses
  // afresh and goes back to A.
  EXPECT_TRUE(hero.fighter->SetTarget(far.health));
  EXPECT_EQ(hero.fighter->CurrentVisibleTarget(), far.health);
  EXPECT_FALSE(hero.fighter->SetTarget(hero.health)) << "not of the other side";
  tw.Step();
  EXPECT_EQ(hero.fighter->CurrentVisibleTarget(), a.health);
}

TEST_F(Fighters, HiddenEnemyThatReappearsFarAwayIsNotSeen) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter a = Make("A", false, {0, 0, 3}, Kind::None);
  Settle();
  a.root->SetActive(false);
  // Settling while A is hidden lets its disappearance be handled before it moves, so nothing
  // remembered from the old place may bring it back.
  Settle();
  a.root->transform().SetPosition({0, 0, 60});
  a.root->SetActive(true);
  Settle();
  EXPECT_TRUE(hero.fighter->visibleTargets.empty());
  EXPECT_FALSE(hero.fighter->HasVisibleTarget());
}

TEST_F(Fighters, ClearTargetsEndsWithEntriesThatAreGone) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter a = Make("A", false, {0, 0, 3}, Kind::None);
  Fighter b = Make("B", false, {0, 0, 4}, Kind::None);
  Settle();
  ASSERT_EQ(hero.fighter->visibleTargets.size(), 2u);
  // Destroyed at once and with no step before ClearTargets, so the list may still hold an entry
  // whose object is gone.
  engine::DestroyImmediate(a.root);
  hero.fighter->ClearTargets();
  EXPECT_TRUE(hero.fighter->visibleTargets.empty());
  // Clearing must also take the fighter's listener off each target that still exists, or B would
  // go on reporting to it.
  EXPECT_EQ(b.health->OnDamage.listenerCount(), 0u);
}

TEST_F(Fighters, ReportsOfOtherSensorKindsAreIgnored) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  // At 30 units away and without settling, A is not in the list yet, so the reports made by hand
  // below are the only ones that count.
  Fighter a = Make("A", false, {0, 0, 30}, Kind::None);
  // The same sensor reports the same collider twice, and only its type differs: as Range it adds
  // nothing, as Detect it adds one entry.
  hero.detect->triggerType = CharacterTriggerType::Range;
  hero.detect->TriggerEnter(a.body->collider.get());
  EXPECT_TRUE(hero.fighter->visibleTargets.empty());
  hero.detect->triggerType = CharacterTriggerType::Detect;
  hero.detect->TriggerEnter(a.body->collider.get());
  EXPECT_EQ(hero.fighter->visibleTargets.size(), 1u);
}

struct FacingCase {
  const char* name;
  engine::Vector3 target;
  float turn;  // degrees of the model about y
  // In degrees. The angle must be smaller than this, so a limit of 0 fails even for a target
  // straight ahead.
  float maxAngle;
  bool facing;
};

class Facing : public CombatScene, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, MeasuresFromTheTurnedModel) {
  const FacingCase& c = GetParam();
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  Fighter enemy = Make("Enemy", false, c.target, Kind::None);
  // Only the model is turned, not the fighter's root, so an angle measured from the root would
  // give the wrong answer in the turned rows.
  hero.model->SetRotation(engine::Quaternion::Euler(0, c.turn, 0));
  EXPECT_EQ(hero.fighter->IsFacingTarget(enemy.health, c.maxAngle), c.facing);
}

// With a limit of 20, a turn of 10 passes and one of 30 fails. Height counts too: {0, 20, 1} lies
// about 87 degrees above straight ahead. A turn of 180 points the model at {0, 0, -5}.
INSTANTIATE_TEST_SUITE_P(Cases, Facing,
                         ::testing::Values(FacingCase{"StraightAhead", {0, 0, 5}, 0, 20, true},
                                           FacingCase{"ThirtyDegreesOff", {0, 0, 5}, 30, 20, false},
                                           FacingCase{"TenDegreesOff", {0, 0, 5}, 10, 20, true},
                                           FacingCase{"ZeroLimitIsNeverMet", {0, 0, 5}, 0, 0, false},
                                           FacingCase{"FarAboveIsNotInFront", {0, 20, 1}, 0, 20, false},
                                           FacingCase{"TurnedTowardOneBehind", {0, 0, -5}, 180, 20, true}),
                         testing_support::ByName{});

}  // namespace
