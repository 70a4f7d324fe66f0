/*
 * Fixes the conventions of the vector maths: tolerant equality, left-handed axes, signed angles,
 * clamping and damped motion. Two tables drive the angle and SmoothDamp tests, and the rest are
 * single checks with values that can be worked out by hand. The SmoothDamp test feeds each frame's
 * position and velocity into the next, so it judges a whole movement and not one step.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Vector2.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace engine {
namespace {

using test::Near;

// A difference of about 0.000001 counts as equal and one of 0.0001 does not, so EXPECT_EQ in these
// tests already carries a small tolerance.
TEST(Vector3Test, EqualityToleratesFloatNoiseOnly) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000001f, 2, 3));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1.0001f, 2, 3));
}

TEST(Vector3Test, NormalizedOfTinyVectorIsZero) {
  // Below some small length a vector is treated as having no direction, and normalising gives zero
  // instead of blowing up rounding noise to length 1.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_FLOAT_EQ(Vector3(3, 0, 4).normalized().magnitude(), 1.0f);
}

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
  // up x forward = right keeps LookRotation and the camera basis consistent.
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

// axis matters to the signed angle alone: it decides which way round counts as positive.
struct AngleCase {
  Vector3 from, to, axis;
  float unsignedDeg, signedDeg;
};

class Vector3AngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(Vector3AngleTest, UnsignedAndSigned) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedDeg, 1e-3f);
  // Swapping from and to keeps the unsigned 90 but turns the signed 90 into -90. Opposite vectors
  // have no side, and their signed angle is +180.
  EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedDeg, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, Vector3AngleTest,
                         testing::Values(AngleCase{Vector3::forward(), Vector3::right(), Vector3::up(), 90, 90},
                                         AngleCase{Vector3::right(), Vector3::forward(), Vector3::up(), 90, -90},
                                         AngleCase{Vector3(2, 0, 0), Vector3(1, 1, 0), Vector3::forward(), 45, 45},
                                         AngleCase{Vector3::up(), Vector3::up() * 5.0f, Vector3::right(), 0, 0},
                                         AngleCase{Vector3::up(), Vector3::down(), Vector3::right(), 180, 180},
                                         // A zero vector has no direction: 0 rather than NaN.
                                         AngleCase{Vector3::zero(), Vector3::up(), Vector3::right(), 0, 0}),
                         [](const auto& info) {
                           // The axis is not part of the name, so two rows that differ in nothing
                           // else would clash.
                           const Vector3& a = info.param.from;
                           const Vector3& b = info.param.to;
                           return "From" + CaseName({a.x, a.y, a.z}) + "To" + CaseName({b.x, b.y, b.z});
                         });

TEST(Vector3Test, ProjectionsAndReflection) {
  Vector3 v(3, 4, 5);
  // The length of the vector projected onto must cancel out: the dot product is 8 and the squared
  // length 4, so the result is (0, 2, 0) times 2.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0)));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 5)));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  // Reflection flips the part along the normal, here y from -1 to 1, and keeps the rest.
  EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
}

// A step of 30 over a distance of 10 returns the target itself. ClampMagnitude likewise leaves a
// vector alone when it is already shorter than the limit.
TEST(Vector3Test, MoveTowardsStopsOnTarget) {
  Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 3), Vector3(3, 0, 0)));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 30), b);
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0)));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
}

TEST(Vector3Test, LerpClampsButUnclampedExtrapolates) {
  Vector3 a(0, 0, 0), b(0, 10, 0);
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(0, 15, 0)));
}

// start and target are distances along one line through the origin, and dt is the frame length in
// seconds. Negative values lie on the other side of the origin.
struct DampCase {
  float start, target, smoothTime, maxSpeed, dt;
  float initialSpeed = 0.0f;  // towards the target, e.g. left over from a previous target
};

class SmoothDampTest : public testing::TestWithParam<DampCase> {};

// Runs 10 seconds of frames: the position must approach monotonically, never
// pass the target, respect the speed cap, and end (almost) on the target.
TEST_P(SmoothDampTest, Vector3ConvergesWithoutOvershoot) {
  const DampCase& c = GetParam();
  // (1, 2, -2) has length 3, so the movement uses all three components, in unequal shares and with
  // mixed signs.
  Vector3 dir = Vector3(1, 2, -2).normalized();
  Vector3 target = dir * c.target;
  Vector3 pos = dir * c.start;
  Vector3 vel = (target - pos).normalized() * c.initialSpeed;
  float prevDist = Vector3::Distance(pos, target);
  // The number of frames follows the frame length: a dt of 0.25 gives 40 frames.
  for (int i = 0; i < static_cast<int>(10.0f / c.dt); ++i) {
    // vel goes back in on each frame, so speed built up earlier carries over.
    Vector3 next = Vector3::SmoothDamp(pos, target, vel, c.smoothTime, c.maxSpeed, c.dt);
    float dist = Vector3::Distance(next, target);
    ASSERT_LE(dist, prevDist + 1e-5f) << "frame " << i;
    // Both differences point away from the target on the same side until the target is passed;
    // then the dot product turns negative. Landing on the target gives 0, which is allowed.
    ASSERT_GE(Vector3::Dot(next - target, pos - target), -1e-6f) << "passed the target at frame " << i;
    if (c.initialSpeed == 0.0f) {
      // In the capped row 20 units a second at 60 frames allows a third of a unit a frame, plus
      // one percent and a little rounding.
      ASSERT_LE(Vector3::Distance(next, pos), c.maxSpeed * c.dt * 1.01f + 1e-5f) << "too fast at frame " << i;
    }
    pos = next;
    prevDist = dist;
  }
  EXPECT_LT(Vector3::Distance(pos, target), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmoothDampTest,
    testing::Values(DampCase{0, 10, 0.3f, 1e9f, 1.0f / 60}, DampCase{10, -5, 1.0f, 1e9f, 1.0f / 30},
                    DampCase{0, 100, 0.5f, 20.0f, 1.0f / 60},  // capped speed
                    DampCase{0, 1, 0.1f, 1e9f, 0.25f},         // frame longer than smoothTime
                    DampCase{0, 1, 0.0f, 1e9f, 1.0f / 60},     // zero smoothTime
                    DampCase{0, 1, 0.3f, 1e9f, 1.0f / 60, 100.0f}, DampCase{5, -5, 0.2f, 1e9f, 0.1f, 80.0f}),
    [](const auto& info) {
      // Several rows go from 0 to 1, and smoothTime is what keeps their names apart.
      const DampCase& c = info.param;
      return "From" + CaseName(c.start) + "To" + CaseName(c.target) + "In" + CaseName(c.smoothTime);
    });

// With no time passing the position must stay put, although there is both a velocity and a
// distance to cover.
TEST(Vector3Test, SmoothDampWithZeroDeltaTimeDoesNotMove) {
  Vector3 vel(1, 0, 0);
  EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero(), Vector3::one(), vel, 0.3f, 100, 0.0f), Vector3::zero());
}

TEST(Vector2Test, SmoothDampReachesTargetAndConversionsKeepComponents) {
  Vector2 pos, vel, target(4, -3);
  // 600 frames of a sixtieth are ten seconds, fifty times the smooth time.
  for (int i = 0; i < 600; ++i) pos = Vector2::SmoothDamp(pos, target, vel, 0.2f, 1e9f, 1.0f / 60);
  EXPECT_LT(Vector2::Distance(pos, target), 1e-3f);
  // Going to three dimensions fills z with 0; coming back drops z.
  EXPECT_EQ(ToVector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(ToVector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

}  // namespace
}  // namespace engine
