/*
 * Checks colour parsing from hex text, conversion back to hex and to bytes, and per-channel
 * arithmetic. A table drives the parser through accepted and refused spellings, and the plain
 * tests then feed formatted text back into the parser, so the two directions must agree.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace engine {
namespace {

struct HexCase {
  const char* text;
  // Holds nullopt when the text must be refused.
  std::optional<Color> expected;
};

class ColorFromHexTest : public testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHexTest, Parses) {
  std::optional<Color> c = Color::FromHex(GetParam().text);
  // Stops here on a mismatch, so the block below can dereference both optionals once c is set.
  ASSERT_EQ(c.has_value(), GetParam().expected.has_value()) << GetParam().text;
  if (c) {
    EXPECT_EQ(*c, *GetParam().expected) << GetParam().text;
  }
}

// Six digits give an opaque colour and eight add alpha, where 80 is 128 / 255. Either letter case
// parses, but the leading # is required.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromHexTest,
                         testing::Values(HexCase{"#FF0000", Color::red()},
                                         HexCase{"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
                                         HexCase{"#000000", Color::black()}, HexCase{"#FFFFFF00", Color(1, 1, 1, 0)},
                                         HexCase{"FF0000", std::nullopt}, HexCase{"#FF00", std::nullopt},
                                         HexCase{"#GG0000", std::nullopt}, HexCase{"#FF00000", std::nullopt},
                                         HexCase{"", std::nullopt}),
                         [](const auto& info) { return CaseName(info.param.text); });

TEST(ColorTest, HexRoundTripAndBytes) {
  Color c(0.2f, 0.4f, 0.6f, 0.8f);
  // Each channel is scaled by 255: 0.2 gives 51, which is 33 in hex.
  EXPECT_EQ(c.ToHex(), "#336699CC");
  EXPECT_EQ(*Color::FromHex(c.ToHex()), c);
  EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
}

TEST(ColorTest, LerpClampsAndArithmeticIsPerChannel) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
  EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 0.5f), Color(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color::gray(), Color(0.5f, 0.25f, 0.1f, 1));
  // The scalar multiplies alpha too, taking 0.5 to 1.0.
  EXPECT_EQ(2.0f * Color(0.1f, 0.2f, 0.3f, 0.5f), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
}  // namespace engine
