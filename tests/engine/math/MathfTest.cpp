/*
 * Checks scalar helpers: wrapping, angle arithmetic, interpolation, rounding, approximate
 * comparison and damped motion. Pure functions are covered by tables of one call and one expected
 * value. The SmoothDamp tests instead simulate frames of 1/60 second, feeding each position into
 * the next call along with a velocity that the function updates in place.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace engine {
namespace {

struct ScalarCase {
  std::string name;
  // Wrapped in a callable so that the function under test runs inside the test body, not while the
  // table is being built.
  std::function<float()> actual;
  float expected;
};

class MathfTableTest : public testing::TestWithParam<ScalarCase> {};

TEST_P(MathfTableTest, Matches) { EXPECT_NEAR(GetParam().actual(), GetParam().expected, 1e-4f); }

// PingPong(3.5, 2) climbs to 2 and comes back 1.5, giving 0.5. DeltaAngle reduces the difference
// to the shorter signed turn, so 725 degrees leaves 5. LerpAngle adds half of that 20 degree turn
// to 350 and returns 360, not 0, so its result is not wrapped. InverseLerp over an empty range
// yields 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Table, MathfTableTest,
    testing::Values(ScalarCase{"RepeatNegative", [] { return Mathf::Repeat(-1.0f, 3.0f); }, 2.0f},
                    ScalarCase{"RepeatWrapsExactLength", [] { return Mathf::Repeat(6.0f, 3.0f); }, 0.0f},
                    ScalarCase{"PingPongRising", [] { return Mathf::PingPong(1.5f, 2.0f); }, 1.5f},
                    ScalarCase{"PingPongFalling", [] { return Mathf::PingPong(3.5f, 2.0f); }, 0.5f},
                    ScalarCase{"DeltaAngleAcrossZero", [] { return Mathf::DeltaAngle(350.0f, 10.0f); }, 20.0f},
                    ScalarCase{"DeltaAngleBackwards", [] { return Mathf::DeltaAngle(10.0f, 350.0f); }, -20.0f},
                    ScalarCase{"DeltaAngleManyTurns", [] { return Mathf::DeltaAngle(0.0f, 725.0f); }, 5.0f},
                    ScalarCase{"LerpAngleShortWay", [] { return Mathf::LerpAngle(350.0f, 10.0f, 0.5f); }, 360.0f},
                    ScalarCase{"MoveTowardsAngleShortWay", [] { return Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f); },
                               355.0f},
                    ScalarCase{"MoveTowardsNoOvershoot", [] { return Mathf::MoveTowards(1.0f, 2.0f, 5.0f); }, 2.0f},
                    ScalarCase{"LerpClamped", [] { return Mathf::Lerp(0.0f, 10.0f, 1.5f); }, 10.0f},
                    ScalarCase{"LerpUnclamped", [] { return Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f); }, 15.0f},
                    ScalarCase{"InverseLerp", [] { return Mathf::InverseLerp(10.0f, 20.0f, 12.5f); }, 0.25f},
                    ScalarCase{"InverseLerpEmptyRange", [] { return Mathf::InverseLerp(5.0f, 5.0f, 7.0f); }, 0.0f},
                    ScalarCase{"SmoothStepMiddle", [] { return Mathf::SmoothStep(0.0f, 1.0f, 0.25f); }, 0.15625f},
                    ScalarCase{"SignOfZero", [] { return Mathf::Sign(0.0f); }, 1.0f},
                    ScalarCase{"SignNegative", [] { return Mathf::Sign(-0.1f); }, -1.0f}),
    [](const testing::TestParamInfo<ScalarCase>& info) { return info.param.name; });

class RoundToIntTest : public testing::TestWithParam<std::pair<float, int>> {};

TEST_P(RoundToIntTest, HalvesGoToEven) { EXPECT_EQ(Mathf::RoundToInt(GetParam().first), GetParam().second); }

INSTANTIATE_TEST_SUITE_P(Table, RoundToIntTest,
                         testing::Values(std::pair{0.5f, 0}, std::pair{1.5f, 2}, std::pair{2.5f, 2},
                                         std::pair{-0.5f, 0}, std::pair{-1.5f, -2}, std::pair{-2.5f, -2},
                                         std::pair{2.4f, 2}, std::pair{2.6f, 3}, std::pair{-2.6f, -3}),
                         [](const auto& info) { return CaseName(info.param.first); });

TEST(MathfTest, FloorAndCeilOfNegatives) {
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

// The tolerance grows with the operands: a gap of 0.5 passes at one million, while 0.001 fails at
// 1. Near zero it is small enough that 1e-30 still differs from 0.
TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothDampApproachesFromBothSidesWithoutOvershoot) {
  for (float start : {-50.0f, 50.0f}) {
    float x = start, v = 0.0f;
    for (int i = 0; i < 600; ++i) {
      float next = Mathf::SmoothDamp(x, 0.0f, v, 0.4f, Mathf::Infinity, 1.0f / 60);
      // The target is 0, so the product turns negative only if the value has crossed to the other
      // side from start.
      ASSERT_GE(next * start, 0.0f) << "passed the target from " << start;
      ASSERT_LE(std::fabs(next), std::fabs(x));
      x = next;
    }
    EXPECT_NEAR(x, 0.0f, 1e-3f);
  }
}

// At 100 units per second an undamped frame would cover about 1.67 units, past the target 1 unit
// away. The result must land exactly on the target, and the velocity must be cleared so that the
// next frame does not carry on beyond it.
TEST(MathfTest, SmoothDampStopsOnTargetWhenArrivingFast) {
  float v = 100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60), 1.0f);
  EXPECT_EQ(v, 0.0f);
  v = -100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, -1.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60), -1.0f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  float x = 0.0f, v = 0.0f;
  for (int i = 0; i < 60; ++i) {
    float next = Mathf::SmoothDamp(x, 1000.0f, v, 0.2f, 5.0f, 1.0f / 60);
    // At speed 5 a frame may cover 5 / 60, about 0.083 units; the extra 1% absorbs float rounding.
    ASSERT_LE(next - x, 5.0f / 60 * 1.01f);
    x = next;
  }
  EXPECT_GT(x, 4.0f);  // it did move near full speed for a second
}

TEST(MathfTest, SmoothDampAngleTakesTheShortWay) {
  float a = 350.0f, v = 0.0f;
  float next = Mathf::SmoothDampAngle(a, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60);
  EXPECT_GT(next, 350.0f);
  // The call above changed v but left a at 350, so this loop starts with some velocity already
  // built up.
  for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60);
  // Compared as an angle difference because 370 and 10 degrees are the same direction.
  EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
