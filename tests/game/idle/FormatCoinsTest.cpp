// The short number form on every label: bands, rounding and writing rules.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/idle/Extensions.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using IdleFramework::Extensions;

namespace {

struct FloatCase {
  // The literal is stored as the nearest float, which matters at the band edges. Near a hundred
  // million floats lie 8 apart, so 99999992 is the last one below it; 99999999 would be stored as
  // 100000000 and land in the next band.
  float number;
  const char* text;
};

// The three groups below share one test body and differ in their prefix. Within a group each case
// is named after its number alone, so a number may not appear twice there.
class FormatCoinsFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatCoinsFloat, WritesTheBandsShortForm) {
  // The number is added to the message because the expected text alone does not tell which input
  // failed.
  EXPECT_EQ(Extensions::FormatCoins(GetParam().number), GetParam().text) << "for " << GetParam().number;
}

// Below ten thousand the number keeps up to two decimals, without a leading zero or trailing
// zeros, so 0.5 gives ".5". In the K band the shown value is rounded: 12345 is 12.345 thousand and
// gives 12.35K, and 999999 gives 1000K because the band is chosen before rounding. From a million
// on digits are cut instead: 1009999 is 1.009 million, cut to 1.00 and written 1M. Larger values
// in a band show fewer decimals, as in 12.3M.
INSTANTIATE_TEST_SUITE_P(Examples, FormatCoinsFloat,
                         ::testing::Values(FloatCase{0, "0"}, FloatCase{5, "5"}, FloatCase{1234.567f, "1234.57"},
                                           FloatCase{0.5f, ".5"}, FloatCase{12345, "12.35K"},
                                           FloatCase{999999, "1000K"}, FloatCase{1234567, "1.23M"},
                                           FloatCase{1009999, "1M"}, FloatCase{12345678, "12.3M"},
                                           FloatCase{2500000000.0f, "2.5B"}, FloatCase{10000, "10K"},
                                           FloatCase{1000000, "1M"}),
                         [](const auto& info) { return CaseName(info.param.number); });

// Each band starts where the one below ends; above a million the shown value
// is the number cut at the last shown digit.
INSTANTIATE_TEST_SUITE_P(BandEdges, FormatCoinsFloat,
                         ::testing::Values(FloatCase{9999.99f, "9999.99"}, FloatCase{9999.996f, "10000"},
                                           FloatCase{999990, "999.99K"}, FloatCase{1999999, "1.99M"},
                                           FloatCase{9999999, "9.99M"}, FloatCase{10000000, "10M"},
                                           FloatCase{99999992, "99.9M"}, FloatCase{100000000, "100M"},
                                           FloatCase{123456789.0f, "123M"}, FloatCase{999999936, "999M"},
                                           FloatCase{1e9f, "1B"}, FloatCase{1e10f, "10B"},
                                           FloatCase{274877906944.0f, "274B"}, FloatCase{1e12f, "1T"},
                                           FloatCase{2.5e14f, "250T"}, FloatCase{1e15f, "1Qa"},
                                           FloatCase{1152921504606846976.0f, "1.15Qi"}, FloatCase{1.5e20f, "150Qi"}),
                         [](const auto& info) { return CaseName(info.param.number); });

// Halves go away from zero as the number reads (2.675 is stored just below),
// a value that rounds to nothing shows 0 rather than an empty label, and
// negative numbers all take the first band.
INSTANTIATE_TEST_SUITE_P(RoundingAndSigns, FormatCoinsFloat,
                         ::testing::Values(FloatCase{0.125f, ".13"}, FloatCase{2.675f, "2.68"},
                                           FloatCase{1.005f, "1.01"}, FloatCase{0.004f, "0"}, FloatCase{-0.004f, "0"},
                                           FloatCase{-0.5f, "-.5"}, FloatCase{-0.125f, "-.13"},
                                           FloatCase{-1234.567f, "-1234.57"}, FloatCase{-12345, "-12345"},
                                           FloatCase{-10000000, "-10000000"}, FloatCase{100.10f, "100.1"}),
                         [](const auto& info) { return CaseName(info.param.number); });

// A separate set of cases, because an int argument selects its own overload of FormatCoins.
struct IntCase {
  int number;
  const char* text;
};

class FormatCoinsInt : public ::testing::TestWithParam<IntCase> {};

// An int must read the same as the equal float: 12345 gives 12.35K and 1234567 gives 1.23M in both
// tables.
TEST_P(FormatCoinsInt, WritesTheFloatsShortForm) {
  EXPECT_EQ(Extensions::FormatCoins(GetParam().number), GetParam().text) << "for " << GetParam().number;
}

// The two limits are the delicate cases. INT_MAX is 2.147 billion and is cut to 2.14B. INT_MIN has
// no positive counterpart in int, so code that negates it as an int would overflow; like other
// negative numbers it is written out in full.
INSTANTIATE_TEST_SUITE_P(Ints, FormatCoinsInt,
                         ::testing::Values(IntCase{0, "0"}, IntCase{5, "5"}, IntCase{-5, "-5"}, IntCase{9999, "9999"},
                                           IntCase{10000, "10K"}, IntCase{12345, "12.35K"}, IntCase{-12345, "-12345"},
                                           IntCase{1234567, "1.23M"}, IntCase{INT_MAX, "2.14B"},
                                           IntCase{INT_MIN, "-2147483648"}),
                         [](const auto& info) { return CaseName(info.param.number); });

}  // namespace
