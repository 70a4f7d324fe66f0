// The loading bar is full once the background load reports 0.9.
#include <gtest/gtest.h>

#include "game/core/LevelLoader.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace {

struct BarCase {
  float progress;
  float bar;
};

class LevelLoaderBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(LevelLoaderBar, ShowsProgressOverNinetyPercentClamped) {
  EXPECT_FLOAT_EQ(LevelLoader::SliderValue(GetParam().progress), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelLoaderBar,
                         ::testing::Values(BarCase{0, 0}, BarCase{0.45f, 0.5f}, BarCase{0.9f, 1}, BarCase{1, 1},
                                           BarCase{-0.2f, 0}),
                         [](const auto& info) { return "Progress" + CaseName(info.param.progress); });

}  // namespace
