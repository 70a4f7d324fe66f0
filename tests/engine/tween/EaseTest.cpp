// Eases: known values at known points, and every ease starts at 0 and ends at 1.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/tween/Ease.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;
using testing_support::EnumName;

using namespace engine;

namespace {

// Compares EaseValue with worked values at chosen times, then runs each integer value from Linear
// through InOutBounce at the two ends. The first suite allows a small tolerance for curve
// arithmetic, the second demands the ends to float precision.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, GivesTheCurveValue) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-4f);
}

// InOutQuad at 0.25 is 2 × 0.25² = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875. InBounce at
// 0.5 is 1 minus OutBounce at 0.5, so 1 - 0.765625. The back and elastic values lie below 0 or
// above 1, so only the time may be clamped, not the result.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
                      EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
                      EasePoint{Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
                      EasePoint{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
                      EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      EasePoint{Ease::OutBounce, 1 / 2.75f, 1.0f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::OutElastic, 0.1f, 1.25f},
                      // Outside 0..1 the ends hold.
                      EasePoint{Ease::OutQuad, -1.0f, 0.0f}, EasePoint{Ease::InBack, 2.0f, 1.0f}),
    [](const auto& info) { return EnumName(info.param.ease) + "At" + CaseName(info.param.t); });

class EaseEnds : public ::testing::TestWithParam<int> {};

// An exponential such as 2^(10(t - 1)) is still about 0.001 at t = 0, so a curve of that kind
// needs its end pinned to meet this.
TEST_P(EaseEnds, StartAtZeroAndEndAtOne) {
  const Ease e = static_cast<Ease>(GetParam());
  EXPECT_FLOAT_EQ(EaseValue(e, 0), 0);
  EXPECT_FLOAT_EQ(EaseValue(e, 1), 1);
}

// Range leaves out its upper bound, hence the + 1. An ease declared after InOutBounce is not
// covered until this bound moves.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseEnds,
                         ::testing::Range(static_cast<int>(Ease::Linear), static_cast<int>(Ease::InOutBounce) + 1),
                         [](const auto& info) { return EnumName(static_cast<Ease>(info.param)); });

// A tween that sets no ease depends on this: half way from 0 to 10 it stands at 7.5, not 5.
TEST(DefaultEase, IsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
