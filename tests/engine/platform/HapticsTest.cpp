/*
 * Checks that a haptic pulse is recorded and logged under its kind, and that pulses are dropped
 * while haptics are switched off. The record and the switch are shared by the whole process, so
 * the fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"

using engine::Haptics;
using engine::HapticType;
using engine::LogCapture;
using engine::LogLevel;

class HapticsTest : public testing::Test {
 protected:
  // Resetting here as well keeps a pulse made by other code in the same program out of the exact
  // comparisons.
  void SetUp() override { Haptics::Reset(); }
  void TearDown() override { Haptics::Reset(); }
};

struct HapticName {
  HapticType type;
  const char* name;
};

class HapticsNameTest : public HapticsTest, public testing::WithParamInterface<HapticName> {};

TEST_P(HapticsNameTest, PulseIsRecordedAndLoggedByKind) {
  LogCapture capture;
  Haptics::Pulse(GetParam().type);
  // Comparing the whole list also catches a pulse recorded twice.
  EXPECT_EQ(Haptics::pulses(), std::vector<HapticType>{GetParam().type});
  EXPECT_EQ(capture.lines(),
            (std::vector<engine::LogLine>{{LogLevel::Debug, std::string("Haptics: ") + GetParam().name}}));
}

// The list is written by hand, so a new kind of pulse is tested only once it is added here.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, HapticsNameTest,
    testing::Values(HapticName{HapticType::Selection, "Selection"}, HapticName{HapticType::Success, "Success"},
                    HapticName{HapticType::Warning, "Warning"}, HapticName{HapticType::Failure, "Failure"},
                    HapticName{HapticType::LightImpact, "LightImpact"},
                    HapticName{HapticType::MediumImpact, "MediumImpact"},
                    HapticName{HapticType::HeavyImpact, "HeavyImpact"},
                    HapticName{HapticType::RigidImpact, "RigidImpact"}, HapticName{HapticType::SoftImpact, "SoftImpact"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HapticsTest, SwitchedOffPulsesAreIgnoredSilently) {
  LogCapture capture;
  Haptics::SetHapticsActive(false);
  Haptics::Pulse(HapticType::HeavyImpact);
  EXPECT_TRUE(Haptics::pulses().empty());
  EXPECT_TRUE(capture.lines().empty());

  Haptics::SetHapticsActive(true);
  // Only this pulse shows up in the record, so the one made while haptics were off was dropped and
  // not held back for later.
  Haptics::Pulse(HapticType::Success);
  EXPECT_EQ(Haptics::pulses(), std::vector<HapticType>{HapticType::Success});
}
