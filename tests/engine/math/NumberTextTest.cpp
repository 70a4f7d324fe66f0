/*
 * Checks conversion between numbers and text in three output forms: a default form with up to
 * seven significant digits, a fixed number of decimals, and the shortest text that reads back to
 * the same float. Parsing is tested on its own table and also as the other half of the
 * shortest-form round trip. The last test repeats a sample of these calls under a locale that
 * writes decimals with a comma.
 */
#include "engine/math/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace engine {
namespace {

struct FloatTextCase {
  float value;
  std::string text;
};

class FormatFloatTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(FormatFloatTest, DefaultTextForm) { EXPECT_EQ(NumberText::FormatFloat(GetParam().value), GetParam().text); }

// Plain notation runs from 0.0001 up to 9999999; 1e7 and 1e-5 switch to an exponent of at least
// two digits. Seven digits turn 123.456789 into 123.4568, so this form may not read back to the
// same float. Negative zero loses its sign. GoogleTest needs distinct case names, so CaseName has
// to tell 0 from -0.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTest,
    testing::Values(FloatTextCase{25.0f, "25"}, FloatTextCase{15.25f, "15.25"}, FloatTextCase{1.0f / 3, "0.3333333"},
                    FloatTextCase{1e7f, "1E+07"}, FloatTextCase{1.5e8f, "1.5E+08"}, FloatTextCase{1e-5f, "1E-05"},
                    FloatTextCase{0.0001f, "0.0001"}, FloatTextCase{9999999.0f, "9999999"},
                    FloatTextCase{-2.5f, "-2.5"}, FloatTextCase{0.0f, "0"}, FloatTextCase{-0.0f, "0"},
                    FloatTextCase{0.1f, "0.1"}, FloatTextCase{123.456789f, "123.4568"},
                    FloatTextCase{1.2345678e-7f, "1.234568E-07"}, FloatTextCase{3.4028235e38f, "3.402823E+38"},
                    FloatTextCase{std::numeric_limits<float>::infinity(), "Infinity"},
                    FloatTextCase{-std::numeric_limits<float>::infinity(), "-Infinity"},
                    FloatTextCase{std::nanf(""), "NaN"}),
    [](const auto& info) { return CaseName(info.param.value); });

struct FixedCase {
  double value;
  int decimals;
  std::string text;
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(NumberText::FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// The double nearest to 2.675 lies slightly below it, yet 2.68 is expected, so rounding the exact
// binary value would fail. Rounding may carry into a new digit, as 9.96 gives 10.0, and -0.4 drops
// its sign once it becomes 0. 1e20 is beyond a 64-bit integer, which rules out rounding through
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixedTest,
    testing::Values(FixedCase{24.5, 0, "25"}, FixedCase{-24.5, 0, "-25"}, FixedCase{23.5, 0, "24"},
                    FixedCase{24.4, 0, "24"}, FixedCase{2.25, 1, "2.3"}, FixedCase{-2.25, 1, "-2.3"},
                    FixedCase{2.675, 2, "2.68"}, FixedCase{3.0, 1, "3.0"}, FixedCase{0.05, 1, "0.1"},
                    FixedCase{0.004, 2, "0.00"}, FixedCase{-0.4, 0, "0"}, FixedCase{9.96, 1, "10.0"},
                    FixedCase{999.5, 0, "1000"}, FixedCase{1e20, 0, "100000000000000000000"},
                    FixedCase{1234.5678, 3, "1234.568"}, FixedCase{0.0, 2, "0.00"}),
    [](const auto& info) { return CaseName(info.param.value) + "To" + CaseName(info.param.decimals) + "Decimals"; });

class ShortestFloatTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(ShortestFloatTest, TextAndExactReadBack) {
  float v = GetParam().value;
  std::string text = NumberText::FormatShortestFloat(v);
  EXPECT_EQ(text, GetParam().text);
  std::optional<float> back = NumberText::ParseFloat(text);
  ASSERT_TRUE(back.has_value()) << text;
  // NaN compares unequal even to itself, so it needs a check of its own.
  if (std::isnan(v)) {
    EXPECT_TRUE(std::isnan(*back));
  } else {
    // 0.0 == -0.0 holds, so the value comparison alone would miss a lost sign.
    EXPECT_EQ(std::signbit(*back), std::signbit(v));
    EXPECT_EQ(*back, v);
  }
}

// Whole numbers keep a trailing .0 in this form. One third needs eight digits to be told from its
// neighbouring floats. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
// 16777216 before formatting.
INSTANTIATE_TEST_SUITE_P(Table, ShortestFloatTest,
                         testing::Values(FloatTextCase{100.0f, "100.0"}, FloatTextCase{0.1f, "0.1"},
                                         FloatTextCase{1e20f, "1e+20"}, FloatTextCase{-3.0f, "-3.0"},
                                         FloatTextCase{1.0f / 3, "0.33333334"}, FloatTextCase{-0.0f, "-0.0"},
                                         FloatTextCase{1e-45f, "1e-45"}, FloatTextCase{16777217.0f, "16777216.0"},
                                         FloatTextCase{std::numeric_limits<float>::infinity(), "inf"},
                                         FloatTextCase{std::nanf(""), "nan"}),
                         [](const auto& info) { return CaseName(info.param.value); });

TEST(NumberTextTest, ShortestFloatReadsBackForManyValues) {
  // Steps by a factor of about 1.37 across fifteen orders of magnitude, roughly 110 values. The
  // small addend varies the digits at the low end.
  for (float v = 1e-6f; v < 1e9f; v = v * 1.37f + 1e-7f) {
    std::optional<float> back = NumberText::ParseFloat(NumberText::FormatShortestFloat(v));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(*back, v) << NumberText::FormatShortestFloat(v);
  }
}

struct ParseCase {
  const char* text;
  std::optional<float> value;
};

class ParseFloatTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseFloatTest, WholeTextMustBeANumber) {
  EXPECT_EQ(NumberText::ParseFloat(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Spaces around the number and one leading sign are accepted, but leftover characters make the
// whole text fail. 1e50 exceeds the float range and is refused instead of becoming infinity. A
// comma is not a decimal separator.
INSTANTIATE_TEST_SUITE_P(Table, ParseFloatTest,
                         testing::Values(ParseCase{"1.5", 1.5f}, ParseCase{"-2", -2.0f}, ParseCase{"+3.25", 3.25f},
                                         ParseCase{" 4 ", 4.0f}, ParseCase{"1e3", 1000.0f}, ParseCase{".5", 0.5f},
                                         ParseCase{"1,5", std::nullopt}, ParseCase{"", std::nullopt},
                                         ParseCase{"abc", std::nullopt}, ParseCase{"1.5x", std::nullopt},
                                         ParseCase{"+-1", std::nullopt}, ParseCase{"1e50", std::nullopt},
                                         ParseCase{"0x10", std::nullopt}),
                         [](const auto& info) { return CaseName(info.param.text); });

TEST(NumberTextTest, ParseInt) {
  EXPECT_EQ(NumberText::ParseInt("42"), 42);
  EXPECT_EQ(NumberText::ParseInt("-7"), -7);
  EXPECT_EQ(NumberText::ParseInt("+7"), 7);
  EXPECT_EQ(NumberText::ParseInt("2147483647"), 2147483647);
  // One past the largest 32-bit int is refused, neither wrapped nor clamped.
  EXPECT_EQ(NumberText::ParseInt("2147483648"), std::nullopt);
  EXPECT_EQ(NumberText::ParseInt("1.0"), std::nullopt);
  EXPECT_EQ(NumberText::ParseInt(""), std::nullopt);
}

TEST(NumberTextTest, IgnoresCommaDecimalLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  std::string saved = previous ? previous : "C";
  bool switched = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (std::setlocale(LC_ALL, name)) {
      switched = true;
      break;
    }
  // Leaving here needs no restore, since a failed setlocale changes nothing.
  if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
  std::string formatted = NumberText::FormatFloat(15.25f);
  std::string fixed = NumberText::FormatFixed(2.5, 1);
  std::string shortest = NumberText::FormatShortestFloat(0.1f);
  std::optional<float> parsed = NumberText::ParseFloat("1.5");
  // The locale is process-wide, so it is put back before the checks; the results were collected
  // first so that they still come from the comma locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(formatted, "15.25");
  EXPECT_EQ(fixed, "2.5");
  EXPECT_EQ(shortest, "0.1");
  EXPECT_EQ(parsed, 1.5f);
}

}  // namespace
}  // namespace engine
