// Health: damage, healing, the caps, the events, the body sensor and saving.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/combat/DamageableController.h"
#include "game/save/SaveManager.h"
#include "game/save/SavedEntity.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs a damageable's health through damage, healing, killing, resetting, percent, destruction and
// saving. Make builds one inside an inactive object, so that its fields are in place before
// activation, and then records its change and damage events in the order they arrive. The
// table-driven suites each feed one call with rows of inputs and compare the resulting health and
// the whole event list, so a missing, extra or reordered event fails as well. The saving tests use
// a derived fixture that puts a saved text in the preference store before building its objects.
class Health : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  std::vector<std::string> events;

  // A damageable with a body sensor on a child object, recording its events.
  DamageableController* Make(int health, int current) {
    auto* obj = engine::SceneObject::Create("Fighter");
    // The object stays inactive until health and bodyTrigger are set, because activation is when
    // current health is filled from health.
    obj->SetActive(false);
    auto* d = obj->AddComponent<DamageableController>();
    d->health = health;
    auto* body = tw.world.CreateObject("Body", &obj->transform());
    d->bodyTrigger = body->AddComponent<CharacterTriggerController>();
    obj->SetActive(true);
    // Written straight to the field after activation, so it replaces the full value that
    // activation gave. The listeners are added afterwards, so the events list starts empty for the
    // test.
    d->currentHealth = current;
    d->OnChange.Add([this](engine::Object*, const engine::EventArgs&) { events.push_back("change"); });
    d->OnDamage.Add([this](engine::Object*, const engine::EventArgs&) { events.push_back("damage"); });
    return d;
  }
  // Looks at the sensor object's own active flag, which does not depend on whether its parents are
  // active.
  static bool SensorOn(const DamageableController* d) { return d->bodyTrigger->sceneObject().activeSelf(); }
};

struct DamageCase {
  const char* name;
  int health;
  int current;
  bool invulnerable;
  // May be negative, which heals instead of hurting.
  int damage;
  int expected;
  // The exact sequence expected: change comes before damage, and an empty list means the call had
  // no reported effect.
  std::vector<std::string> events;
};

class Damage : public Health, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, ChangesHealthAndRaisesEvents) {
  const DamageCase& c = GetParam();
  DamageableController* d = Make(c.health, c.current);
  d->invulnerable = c.invulnerable;
  d->Damage(c.damage);
  EXPECT_EQ(d->CurrentHealth(), c.expected);
  EXPECT_EQ(events, c.events);
}

// The result is held between 0 and health: 2 - 3 stops at 0, and 3 - (-4) = 7 stops at 5. Damage
// of 0 raises only the damage event, since the health did not move. Health that is already 0
// ignores both signs, so healing through Damage cannot revive. The INT_MIN row needs care in the
// arithmetic: INT_MAX - 1 minus INT_MIN does not fit an int, yet the answer must be INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damage,
    ::testing::Values(
        DamageCase{"AboveHealthStopsAtZero", 5, 2, false, 3, 0, {"change", "damage"}},
        DamageCase{"PartOfTheHealth", 5, 5, false, 2, 3, {"change", "damage"}},
        DamageCase{"ZeroChangesNothingButIsReported", 5, 5, false, 0, 5, {"damage"}},
        DamageCase{"NegativeHealsUpToTheMaximum", 5, 3, false, -4, 5, {"change", "damage"}},
        DamageCase{"OnTheDeadDoesNothing", 5, 0, false, 1, 0, {}},
        DamageCase{"NegativeOnTheDeadDoesNotRevive", 5, 0, false, -3, 0, {}},
        DamageCase{"InvulnerableIgnoresIt", 5, 5, true, 3, 5, {}},
        DamageCase{"InvulnerableIgnoresHealing", 5, 3, true, -1, 3, {}},
        DamageCase{"LargestHealDoesNotWrapAround", INT_MAX, INT_MAX - 1, false, INT_MIN, INT_MAX, {"change", "damage"}},
        DamageCase{"LargestDamageFromTheLowestHealth", 5, 1, false, INT_MAX, 0, {"change", "damage"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurrentCase {
  const char* name;
  int written;
  int expected;
  bool changed;
};

class CurrentHealthWrite : public Health, public ::testing::WithParamInterface<CurrentCase> {};

// Each row starts from 5 of 10. Writing 12 stores 10, writing -3 stores 0, and writing 5 again
// raises no event.
TEST_P(CurrentHealthWrite, StaysBetweenZeroAndTheMaximum) {
  const CurrentCase& c = GetParam();
  DamageableController* d = Make(10, 5);
  d->SetCurrentHealth(c.written);
  EXPECT_EQ(d->CurrentHealth(), c.expected);
  // A direct write raises change alone, even when it lowers the health; the damage event belongs
  // to Damage.
  EXPECT_EQ(events, c.changed ? std::vector<std::string>{"change"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentHealthWrite,
                         ::testing::Values(CurrentCase{"AboveTheMaximumStoresTheMaximum", 12, 10, true},
                                           CurrentCase{"BelowZeroStoresZero", -3, 0, true},
                                           CurrentCase{"TheSameValueIsNoChange", 5, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SetHealthCase {
  const char* name;
  int health;
  int current;
  int newHealth;
  // When true, current health keeps its share of the maximum; when false, it keeps its number.
  bool keep;
  int expectedCurrent;
};

class SetHealth : public Health, public ::testing::WithParamInterface<SetHealthCase> {};

TEST_P(SetHealth, SetsTheMaximumAndKeepsTheShareWhenAsked) {
  const SetHealthCase& c = GetParam();
  DamageableController* d = Make(c.health, c.current);
  d->SetHealth(c.newHealth, c.keep);
  EXPECT_EQ(d->Health(), c.newHealth);
  EXPECT_EQ(d->CurrentHealth(), c.expectedCurrent);
  // One call gives exactly one change event, even when both the maximum and the current value
  // move, and also when only the maximum does.
  EXPECT_EQ(events, std::vector<std::string>{"change"});
}

// The kept share is rounded to the nearest whole number with ties going to the even one: 5/10 of 5
// is 2.5 and gives 2, while 5/10 of 7 is 3.5 and gives 4. A maximum of 0 has no share to keep, so
// the current value becomes the new maximum, 8.
INSTANTIATE_TEST_SUITE_P(Cases, SetHealth,
                         ::testing::Values(SetHealthCase{"HalfOfFiveRoundsDownToEven", 10, 5, 5, true, 2},
                                           SetHealthCase{"HalfOfSevenRoundsUpToEven", 10, 5, 7, true, 4},
                                           SetHealthCase{"FromAMaximumOfZeroTakesTheNewMaximum", 0, 0, 8, true, 8},
                                           SetHealthCase{"FullStaysFull", 4, 4, 9, true, 9},
                                           SetHealthCase{"WithoutKeepingTheCurrentStays", 10, 5, 20, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Health, BodySensorIsOffExactlyWhileDead) {
  DamageableController* d = Make(4, 4);
  d->Damage(4);
  EXPECT_TRUE(d->IsDead());
  EXPECT_FALSE(SensorOn(d));
  // Resetting brings a dead one back and must turn the sensor on again, unlike negative damage,
  // which leaves the dead as they are.
  d->ResetHealth();
  EXPECT_TRUE(SensorOn(d));
  d->Kill();
  EXPECT_FALSE(SensorOn(d));
  // Going from 0 to 1 by a direct write also counts as coming back to life, so the sensor has to
  // follow this path too.
  d->SetCurrentHealth(1);
  EXPECT_TRUE(SensorOn(d));
}

TEST_F(Health, InvulnerableCannotBeKilled) {
  DamageableController* d = Make(4, 4);
  d->invulnerable = true;
  // Kill obeys the same flag as Damage, so neither the health nor the sensor may change.
  d->Kill();
  EXPECT_EQ(d->CurrentHealth(), 4);
  EXPECT_TRUE(SensorOn(d));
}

TEST_F(Health, PercentIsTheShareOfTheMaximum) {
  EXPECT_FLOAT_EQ(Make(4, 3)->CurrentHealthPercent(), 0.75f);
  // With a maximum of 0 the percent is 0, where a plain division would be 0/0.
  EXPECT_FLOAT_EQ(Make(0, 0)->CurrentHealthPercent(), 0.0f);
}

TEST_F(Health, CreationStartsAtTheMaximum) {
  // Added to an active object, the component starts before the test can set health, so the current
  // value reads 0. The second half sets health to 6 while inactive and gets 6.
  auto* d = engine::SceneObject::Create("Crate")->AddComponent<DamageableController>();
  EXPECT_EQ(d->CurrentHealth(), 0);
  auto* obj = engine::SceneObject::Create("Crate");
  obj->SetActive(false);
  d = obj->AddComponent<DamageableController>();
  d->health = 6;
  obj->SetActive(true);
  EXPECT_EQ(d->CurrentHealth(), 6);
}

TEST_F(Health, DestructionIsReported) {
  DamageableController* d = Make(4, 4);
  int destroyed = 0;
  d->OnDestroyed.Add([&](engine::Object* sender, const engine::EventArgs&) {
    EXPECT_EQ(sender, d);
    ++destroyed;
  });
  // The count is read only after a step, so the destruction has a frame to go through. The
  // listener holds d and the counter by reference, and both are still in scope then.
  engine::Destroy(&d->sceneObject());
  tw.Step();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Health, AttackPositionWithoutABodyIsTheOwnPosition) {
  DamageableController* d = Make(4, 4);
  d->transform().SetPosition({1, 2, 3});
  EXPECT_EQ(d->GetNextAttackPosition({10, 0, 0}), (engine::Vector3{1, 2, 3}));
}

// Saving goes through the entity save system.
class SavedHealth : public Health {
 protected:
  // The text is stored before the SaveManager is created, so it is there whenever the manager
  // reads it. The entity's id, the health of 10 and the sensor are all set before the batch ends
  // and the step runs.
  DamageableController* MakeSaved(const std::string& savedText) {
    engine::PreferenceStore::Current().SetString("save_data", savedText);
    tw.world.BeginBatch();
    engine::SceneObject::Create("Save")->AddComponent<EntitySaveSystem::SaveManager>();
    auto* entity = engine::SceneObject::Create("Crate")->AddComponent<EntitySaveSystem::SavedEntity>();
    entity->id = "crate";
    auto* obj = tw.world.CreateObject("Health", &entity->transform());
    auto* d = obj->AddComponent<DamageableController>();
    d->health = 10;
    auto* body = tw.world.CreateObject("Body", &obj->transform());
    d->bodyTrigger = body->AddComponent<CharacterTriggerController>();
    tw.world.EndBatch();
    tw.Step();
    return d;
  }
};

TEST_F(SavedHealth, RestoresBothValuesWithoutEventsOrSensorChange) {
  // The saved 8 replaces the 10 from MakeSaved. The saved 0 means dead, but loading does not touch
  // the sensor.
  DamageableController* d = MakeSaved(R"({"entities":{"crate":{"data":{"health":8,"current-health":0}}}})");
  EXPECT_EQ(d->Health(), 8);
  EXPECT_EQ(d->CurrentHealth(), 0);
  EXPECT_TRUE(SensorOn(d)) << "the sensor follows the next change, not the load";
}

TEST_F(SavedHealth, WithoutARecordTheCreationValuesStand) {
  DamageableController* d = MakeSaved("");
  EXPECT_EQ(d->Health(), 10);
  EXPECT_EQ(d->CurrentHealth(), 10);
}

TEST_F(SavedHealth, ANegativeSavedHealthReadsAsZero) {
  // The lower limit holds for loaded values too: -7 becomes 0.
  DamageableController* d = MakeSaved(R"({"entities":{"crate":{"data":{"current-health":-7}}}})");
  EXPECT_EQ(d->CurrentHealth(), 0);
}

TEST_F(SavedHealth, DamageIsSaved) {
  DamageableController* d = MakeSaved("");
  // Taken before the damage, so that the text stored afterwards can be told from the old one.
  const std::string before = engine::PreferenceStore::Current().GetString("save_data", "");
  d->Damage(3);
  // 10 - 3 leaves 7, and the maximum is saved beside it. The whole text is compared, so the order
  // of the keys matters.
  EXPECT_EQ(tw.StepUntilStored("save_data", before),
            R"({"entities":{"crate":{"data":{"current-health":7,"health":10}}}})");
}

}  // namespace
