/*
 * Checks keyframe curves and colour gradients, both of which look up a value by time from a sorted
 * list of keys. Curve evaluation is table-driven, with sample points at the keys, between them and
 * outside their range. The other tests cover key insertion and moving, and how a gradient samples
 * its colour keys and alpha keys as two independent tracks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {
namespace {

struct CurvePoint {
  float time, value;
};

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  std::vector<CurvePoint> points;
};

class CurveEvaluateTest : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluateTest, ValuesAtKeysBetweenAndOutside) {
  for (const CurvePoint& p : GetParam().points)
    EXPECT_NEAR(GetParam().curve.Evaluate(p.time), p.value, 1e-5f) << "t = " << p.time;
}

const float kInf = std::numeric_limits<float>::infinity();

// Outside the keys a curve holds its end value, so Linear gives 10 at time 0 and 20 at time 9.
// EaseInOut at time 0.5 is s = 0.25, giving 0.1875 - 0.03125 = 0.15625. In ThreeKeysUnsorted, time
// 0.5 gets 0.5 from the values and 0.125 from the starting slope of 1. An infinite out-tangent
// holds the left value until the next key is reached.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluateTest,
    testing::Values(
        CurveCase{"Linear", AnimationCurve::Linear(1, 10, 3, 20), {{1, 10}, {2, 15}, {2.5f, 17.5f}, {3, 20}, {0, 10}, {9, 20}}},
        // Flat ends: the Hermite basis gives 3s^2 - 2s^3.
        CurveCase{"EaseInOut", AnimationCurve::EaseInOut(0, 0, 2, 1), {{0, 0}, {0.5f, 0.15625f}, {1, 0.5f}, {2, 1}}},
        CurveCase{"Constant", AnimationCurve::Constant(0, 5, 3), {{-1, 3}, {2, 3}, {6, 3}}},
        CurveCase{"Empty", AnimationCurve(), {{0, 0}, {1, 0}}},
        CurveCase{"SingleKey", AnimationCurve({Keyframe(1, 7)}), {{0, 7}, {1, 7}, {2, 7}}},
        // Keys given out of order; tangents are slopes in value per second.
        CurveCase{"ThreeKeysUnsorted",
                  AnimationCurve({Keyframe(2, 0, -1, -1), Keyframe(0, 0, 1, 1), Keyframe(1, 1, 0, 0)}),
                  {{0, 0}, {1, 1}, {2, 0}, {0.5f, 0.625f}, {1.5f, 0.625f}}},
        CurveCase{"StepTangent", AnimationCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)}),
                  {{0, 1}, {0.99f, 1}, {1, 5}}}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(AnimationCurveTest, AddKeyKeepsOrderAndRejectsDuplicateTime) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  // A key already sits at time 1, so the call returns -1 and the length stays 3.
  EXPECT_EQ(c.AddKey(1, 99), -1);
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c[2].time, 2);
  // Moving the key at time 0 to time 5 puts it last, and the returned value is its new index.
  // Indices held from before the move may then point at other keys.
  EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 2);
  EXPECT_EQ(c[0].time, 1);
}

struct GradientPoint {
  float t;
  Color expected;
};

TEST(GradientTest, DefaultIsOpaqueWhite) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0), Color::white());
  EXPECT_EQ(g.Evaluate(0.7f), Color::white());
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  // Deliberately unsorted.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}}, {{0.0f, 0.2f}, {1.0f, 0.6f}});
  const GradientPoint points[] = {
      {0.0f, Color(1, 0, 0, 0)},        {0.25f, Color(0.5f, 0.5f, 0, 0.125f)}, {0.5f, Color(0, 1, 0, 0.75f)},
      {0.75f, Color(0, 0.5f, 0.5f, 1)}, {1.0f, Color(0, 0, 1, 1)},             {-3.0f, Color(1, 0, 0, 0)},
      {3.0f, Color(0, 0, 1, 1)}};
  for (const GradientPoint& p : points) {
    Color c = g.Evaluate(p.t);
    EXPECT_EQ(c, p.expected) << "t = " << p.t << " got " << c.r << " " << c.g << " " << c.b << " " << c.a;
  }
}

TEST(GradientTest, FixedModeHoldsEachKey) {
  Gradient g;
  // With no alpha keys the result is still opaque.
  g.SetKeys({{Color::red(), 0.0f}, {Color::blue(), 0.5f}}, {});
  g.mode = GradientMode::Fixed;
  EXPECT_EQ(g.Evaluate(0.49f), Color::red());
  EXPECT_EQ(g.Evaluate(0.5f), Color::blue());
  EXPECT_EQ(g.Evaluate(0.9f), Color::blue());
}

}  // namespace
}  // namespace engine
