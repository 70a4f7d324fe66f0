/*
 * Pins down how quaternions are built, combined, interpolated and turned back into angles, with
 * angles in degrees. Tables of cases feed the parameterised tests for Euler round trips, look
 * rotations and slerp, while single tests cover composition order, stepping and axis-angle
 * conversion. Results are compared as rotations or as rotated vectors within a tolerance, because
 * different angles or component values can describe one rotation. Direct equality is kept for the
 * identity that a zero direction or zero axis must give.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// Degrees as x pitch, y yaw, z roll; values may lie outside 0 to 360. A pitch past 90 is not
// unique either: (120, 10, 10) is the same rotation as (60, 190, 190), so that row is held to the
// rotation and not to its angles.
struct EulerCase {
  Vector3 input;
  bool unique;  // false at +/-90 pitch, where several triples give one rotation
};

class EulerRoundTripTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTripTest, AnglesComeBackAsTheSameRotation) {
  Vector3 in = GetParam().input;
  Quaternion q = Quaternion::Euler(in);
  Vector3 out = q.eulerAngles();
  // The range is half open: a full turn has to come back as 0, never as 360.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(out[i], 0.0f);
    EXPECT_LT(out[i], 360.0f);
  }
  EXPECT_TRUE(SameRotation(Quaternion::Euler(out), q));
  if (GetParam().unique) {
    for (int i = 0; i < 3; ++i) {
      // fmod keeps the sign of its input, so 360 is added before the second fmod. An input of -45
      // becomes 315, and 735 becomes 15.
      float wrapped = std::fmod(std::fmod(in[i], 360.0f) + 360.0f, 360.0f);
      float diff = std::fabs(out[i] - wrapped);
      // Angles are compared round the circle. With 359.99 returned for an expected 0, diff is
      // 359.99 but 360 - diff is 0.01, which passes.
      EXPECT_LT(std::fmin(diff, 360.0f - diff), 0.02f) << "axis " << i << " got " << out[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTripTest,
                         testing::Values(EulerCase{{0, 0, 0}, true}, EulerCase{{30, 0, 0}, true},
                                         EulerCase{{0, 45, 0}, true}, EulerCase{{0, 0, 60}, true},
                                         EulerCase{{10, 20, 30}, true}, EulerCase{{-45, 200, 10}, true},
                                         EulerCase{{89.5f, 10, 20}, true}, EulerCase{{-89.5f, 300, 350}, true},
                                         EulerCase{{45, 720 + 15, -30}, true}, EulerCase{{90, 30, 0}, false},
                                         EulerCase{{-90, 30, 40}, false}, EulerCase{{90, 0, 75}, false},
                                         EulerCase{{120, 10, 10}, false}),
                         [](const auto& info) {
                           // The name is built from all three angles because GoogleTest needs
                           // unique names within a suite; two rows with the same input would
                           // clash.
                           const Vector3& v = info.param.input;
                           return CaseName({v.x, v.y, v.z});
                         });

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // Pitch first (forward -> down), then yaw leaves down alone.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
  // Each axis alone fixes its direction of turn: positive yaw takes forward to right, and positive
  // roll takes right to up.
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
  // The rightmost factor acts first, so this product rolls about forward, then pitches about
  // right, then yaws about up. Any other order gives a different rotation for these three unequal
  // angles.
  Quaternion composed = Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(10, Vector3::right()) *
                        Quaternion::AngleAxis(30, Vector3::forward());
  EXPECT_TRUE(SameRotation(Quaternion::Euler(10, 20, 30), composed, 1e-3f));
}

// These two turns do not commute, which is what makes the check useful. Pitch first takes forward
// to down, and yaw leaves it there; yaw first would take forward to right, and pitch would leave
// that.
TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
  Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
  Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
  Vector3 v = Vector3::forward();
  EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
  EXPECT_TRUE(SameRotation(yaw * Quaternion::Inverse(yaw), Quaternion::identity(), 1e-3f));
}

// Neither vector has to be of unit length or perpendicular to the other; the test normalises
// forward itself before comparing.
struct LookCase {
  Vector3 forward, up;
};

class LookRotationTest : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, ForwardIsMatchedAndUpStaysOnItsSide) {
  const LookCase& c = GetParam();
  Quaternion q = Quaternion::LookRotation(c.forward, c.up);
  // The result must be a unit quaternion even for forwards such as (0, -3, 0.1), whose length
  // would otherwise leak into it.
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
  Vector3 up = q * Vector3::up();
  EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-4f);
  // When forward is parallel to up the cross product vanishes and the projected up has no
  // direction to compare with. Those rows are held to the checks above: unit length, matched
  // forward and a perpendicular up.
  if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
    // The rotated up is the requested up made perpendicular to forward.
    EXPECT_TRUE(Near(up, Vector3::ProjectOnPlane(c.up, c.forward).normalized()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookRotationTest,
    testing::Values(LookCase{Vector3::forward(), Vector3::up()}, LookCase{Vector3::right(), Vector3::up()},
                    LookCase{Vector3::back(), Vector3::up()}, LookCase{Vector3(1, 1, 1), Vector3::up()},
                    LookCase{Vector3(0, -3, 0.1f), Vector3::up()}, LookCase{Vector3::forward(), Vector3(1, 1, 0)},
                    LookCase{Vector3::up(), Vector3::up()},  // forward parallel to up
                    LookCase{Vector3::down(), Vector3::up()}),
    [](const auto& info) {
      // Forward (0, 0, 1) appears with two different ups, so the name needs both vectors to stay
      // unique.
      const Vector3& f = info.param.forward;
      const Vector3& u = info.param.up;
      return "Forward" + CaseName({f.x, f.y, f.z}) + "Up" + CaseName({u.x, u.y, u.z});
    });

// Facing right is a yaw of 90 and facing back a yaw of 180 when no up is passed. A zero forward
// names no direction and gives the identity.
TEST(QuaternionTest, LookRotationKnownValuesAndZeroForward) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0), 1e-3f));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

// The name is spelled out here because the quaternions' components would not make a readable test
// name.
struct SlerpCase {
  const char* name;
  Quaternion a, b;
};

class SlerpTest : public testing::TestWithParam<SlerpCase> {};

TEST_P(SlerpTest, EndpointsAndHalfway) {
  const SlerpCase& c = GetParam();
  // The factor is clamped to the range 0 to 1, so 5 must land on b exactly as 1 does.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, 0), c.a, 1e-2f));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, 1), c.b, 1e-2f));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, 5), c.b, 1e-2f));  // clamped
  // The halves are measured against the whole angle. For QuarterTurn total is 90, so the midpoint
  // must be 45 from either end and the quarter point 22.5 from a.
  float total = Quaternion::Angle(c.a, c.b);
  Quaternion mid = Quaternion::Slerp(c.a, c.b, 0.5f);
  EXPECT_NEAR(Quaternion::Angle(c.a, mid), total / 2, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(mid, c.b), total / 2, 0.05f);
  // A quarter of the way covers a quarter of the angle (constant speed).
  EXPECT_NEAR(Quaternion::Angle(c.a, Quaternion::Slerp(c.a, c.b, 0.25f)), total / 4, 0.05f);
  // Nlerp shares the endpoints and the halfway point.
  EXPECT_TRUE(SameRotation(Quaternion::Nlerp(c.a, c.b, 0.5f), mid, 0.05f));
}

// NearlyEqual lies a hundredth of a degree from its start, where the sine that the usual slerp
// formula divides by is almost zero.
INSTANTIATE_TEST_SUITE_P(
    Table, SlerpTest,
    testing::Values(SlerpCase{"QuarterTurn", Quaternion::identity(), Quaternion::Euler(0, 90, 0)},
                    SlerpCase{"AnyTwo", Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 150, 5)},
                    SlerpCase{"NearlyEqual", Quaternion::identity(), Quaternion::Euler(0, 0.01f, 0)},
                    // Same rotation as Euler(0, 90, 0) with the opposite sign: must take the short arc.
                    SlerpCase{"OppositeSign", Quaternion::identity(), Quaternion(0, -0.7071068f, 0, -0.7071068f)}),
    testing_support::ByName());

// A factor of 2 goes on past the end at the same rate: twice the 40 degree turn is 80.
TEST(QuaternionTest, SlerpUnclampedExtrapolates) {
  Quaternion q = Quaternion::SlerpUnclamped(Quaternion::identity(), Quaternion::Euler(0, 40, 0), 2.0f);
  EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 80, 0), 1e-2f));
}

// Opposite vectors have a zero cross product, and any axis perpendicular to them will do. The test
// therefore asks where the first vector ends up, not for one particular quaternion.
TEST(QuaternionTest, FromToRotationIncludingOpposite) {
  const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                              {Vector3(1, 2, 3), Vector3(-3, 0, 1)},
                              {Vector3::up(), Vector3::up()},
                              {Vector3::up(), Vector3::down()},
                              {Vector3::right(), Vector3::left()}};
  for (const auto& p : pairs) {
    Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
    // Lengths do not matter: (1, 2, 3) and (-3, 0, 1) differ in length, so both sides are
    // normalised first.
    EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized()));
  }
}

// The last argument is the largest step in degrees. Of the 90 to go, 30 gives a yaw of 30, while
// 200 is more than is left and stops on the target.
TEST(QuaternionTest, RotateTowardsStepsAndStops) {
  Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), to, 30), Quaternion::Euler(0, 30, 0),
                           1e-2f));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), to, 200), to, 1e-2f));
}

TEST(QuaternionTest, AngleAxisRoundTripAndAngle) {
  // The axis is not of unit length on purpose: it must come back normalised, with the angle still
  // 70.
  Quaternion q = Quaternion::AngleAxis(70, Vector3(1, 1, 0));
  float angle;
  Vector3 axis;
  // angle and axis are uninitialised or default until this call fills them in.
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 70, 1e-2f);
  // A zero axis cannot be turned about, so the angle is ignored and the identity comes back.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace engine
