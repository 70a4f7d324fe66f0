// The haptics switch is the player's stored choice; pulses obey it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/HapticsManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using engine::Haptics;
using engine::HapticType;
using engine::PreferenceStore;

namespace {

// Runs the haptics manager against the preference store and the engine's record of pulses. Init
// turns the stored number into the switch, Toggle flips the switch, stores it and raises OnToggle,
// and the pulse methods reach the engine only while the switch is on. The engine's active flag and
// pulse list are static, so the fixture resets them before and after each test to keep one test's
// pulses out of the next.
class HapticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Haptics::Reset(); }
  void TearDown() override { Haptics::Reset(); }
  testing_support::TestWorld tw;
};

// An empty stored value means that no choice was ever written. written is the number the store
// must hold after Init, 1 for on and 0 for off.
struct InitCase {
  std::optional<int> stored;
  bool active;
  int written;
};

class HapticsInit : public HapticsManagerTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(HapticsInit, AppliesTheStoredChoiceAndWritesItBack) {
  const InitCase& c = GetParam();
  // The empty case skips this write, so Init really meets a missing key there.
  if (c.stored) PreferenceStore::Current().SetInt("haptics", *c.stored);
  // Set to the opposite of the expected result, so the check passes only if Init itself changes
  // the engine's state.
  Haptics::SetHapticsActive(!c.active);
  HapticsManager::Instance()->Init();
  EXPECT_EQ(Haptics::hapticsActive(), c.active);
  EXPECT_EQ(HapticsManager::Instance()->Active(), c.active);
  // The fallback of -1 is expected by none of the cases, so an Init that writes nothing back fails
  // here.
  EXPECT_EQ(PreferenceStore::Current().GetInt("haptics", -1), c.written);
}

// A missing key counts as on and is stored as 1. A stored 2 counts as off and is rewritten as 0,
// so the odd value does not survive Init.
INSTANTIATE_TEST_SUITE_P(StoredValues, HapticsInit,
                         ::testing::Values(InitCase{std::nullopt, true, 1}, InitCase{1, true, 1}, InitCase{0, false, 0},
                                           // Only 1 means on.
                                           InitCase{2, false, 0}),
                         [](const auto& info) {
                           // A test name suffix may hold only letters, digits and underscores and
                           // must be unique in the suite, so the number goes through CaseName.
                           return info.param.stored ? "Stored" + CaseName(*info.param.stored)
                                                    : std::string("NothingStored");
                         });

TEST_F(HapticsManagerTest, ToggleTwiceReturnsToTheStartWritingAndNotifyingEachTime) {
  HapticsManager* haptics = HapticsManager::Instance();
  int raised = 0;
  engine::Object* sender = nullptr;
  haptics->OnToggle.Add([&](engine::Object* s, const engine::EventArgs&) {
    ++raised;
    sender = s;
  });
  haptics->Toggle();
  // The first toggle ends in off, which shows that the switch is on when no choice has been
  // stored.
  EXPECT_FALSE(haptics->Active());
  EXPECT_EQ(PreferenceStore::Current().GetInt("haptics", -1), 0);
  haptics->Toggle();
  EXPECT_TRUE(haptics->Active());
  EXPECT_EQ(PreferenceStore::Current().GetInt("haptics", -1), 1);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(sender, haptics);
}

TEST_F(HapticsManagerTest, WritingActiveTogglesAndStillNotifies) {
  HapticsManager* haptics = HapticsManager::Instance();
  int raised = 0;
  haptics->OnToggle.Add([&](engine::Object*, const engine::EventArgs&) { ++raised; });
  // The switch is already on, so this write leaves it as it was, yet the event is raised once. A
  // listener must not take the event as proof of a change.
  haptics->SetActive(true);
  EXPECT_TRUE(haptics->Active());
  EXPECT_EQ(raised, 1);
}

// Pairs a pulse method with the kind it must send. The name is kept beside it because a member
// function pointer gives no readable test name.
struct PulseCase {
  const char* name;
  void (HapticsManager::*pulse)();
  HapticType type;
};

class HapticsPulse : public HapticsManagerTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(HapticsPulse, ForwardsItsKindWhileOnAndNothingWhileOff) {
  HapticsManager* haptics = HapticsManager::Instance();
  (haptics->*GetParam().pulse)();
  // Compares the whole list, so a method that sent its pulse twice would fail too.
  EXPECT_EQ(Haptics::pulses(), std::vector<HapticType>{GetParam().type});
  // Empties the record, so that the last check sees only what is sent while the switch is off.
  Haptics::ClearPulses();
  haptics->Toggle(false, false);
  (haptics->*GetParam().pulse)();
  EXPECT_TRUE(Haptics::pulses().empty());
}

// Default and Vibrate have no kind of their own: like Medium, they send a medium impact.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HapticsPulse,
    ::testing::Values(PulseCase{"Warning", &HapticsManager::Warning, HapticType::Warning},
                      PulseCase{"Failure", &HapticsManager::Failure, HapticType::Failure},
                      PulseCase{"Success", &HapticsManager::Success, HapticType::Success},
                      PulseCase{"Light", &HapticsManager::Light, HapticType::LightImpact},
                      PulseCase{"Medium", &HapticsManager::Medium, HapticType::MediumImpact},
                      PulseCase{"Heavy", &HapticsManager::Heavy, HapticType::HeavyImpact},
                      PulseCase{"Default", &HapticsManager::Default, HapticType::MediumImpact},
                      PulseCase{"Vibrate", &HapticsManager::Vibrate, HapticType::MediumImpact},
                      PulseCase{"Selection", &HapticsManager::Selection, HapticType::Selection}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
