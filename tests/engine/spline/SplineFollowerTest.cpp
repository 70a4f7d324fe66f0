// The follower: moves at its speed along the path, turned along it, carries
// its lateral offset, and reports the end once per arrival.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Runs a follower along a straight path in fixed frames and checks where it is and how often it
// reported the end. The fixture lays a path of 10 units along +z and sets the speed to 4, so one
// run takes 2.5 seconds; tests change the path, speed or mode before stepping. A frame of 1/64
// second is exact in binary, so many frames add up without rounding drift and an arrival falls on
// a predictable frame.
constexpr float kFrame = 1.0f / 64;

class Following : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  Spline* path = SceneObject::Create("Path")->AddComponent<Spline>();
  SplineFollower* follower = nullptr;
  int ends = 0;
  void SetUp() override {
    path->SetPoints({{{0, 0, 0}}, {{0, 0, 10}}});
    follower = SceneObject::Create("Runner")->AddComponent<SplineFollower>();
    follower->spline = path;
    follower->followSpeed = 4;
    follower->onEndReached.AddListener([this] { ++ends; });
  }
  // Adding a half before the cast rounds to the nearest whole frame: 2.5 seconds gives 160 frames,
  // and one frame less gives 159.
  void Seconds(float s) { tw.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
  Transform& runner() { return follower->transform(); }
};

TEST_F(Following, MovesAtItsSpeedAlongThePathTurnedAlongIt) {
  path->SetPoints({{{0, 0, 0}}, {{10, 0, 0}}});
  Seconds(1);
  EXPECT_NEAR(runner().position().x, 4, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(runner().forward(), {1, 0, 0}), 0, 1e-4f);
}

TEST_F(Following, ReachesTheEndOnceAndStaysThere) {
  // After 159 frames the runner is at 9.9375 of 10 units, so the end must not be reported yet. The
  // next frame covers the remaining 0.0625.
  Seconds(2.5f - kFrame);
  EXPECT_EQ(ends, 0);
  Seconds(kFrame);
  EXPECT_EQ(ends, 1);
  Seconds(2);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(runner().position().z, 10, 1e-4f);
  EXPECT_FLOAT_EQ(follower->percent(), 1);
}

TEST_F(Following, ARestartArrivesAgain) {
  Seconds(3);
  follower->Restart();
  // No frame has run since Restart, so the call itself puts the runner back at the start.
  EXPECT_NEAR(runner().position().z, 0, 1e-4f);
  Seconds(3);
  EXPECT_EQ(ends, 2);
}

TEST_F(Following, ALoopingFollowerReportsEveryLap) {
  follower->wrapMode = SplineWrapMode::Loop;
  follower->followSpeed = 10;
  Seconds(3.5f);
  // At 10 units per second a lap takes one second, so 3.5 seconds make three arrivals and leave
  // the runner halfway, at z = 5.
  EXPECT_EQ(ends, 3);
  EXPECT_NEAR(runner().position().z, 5, 1e-3f);
}

TEST_F(Following, CarriesTheLateralOffsetOfItsFirstKey) {
  follower->FirstOffsetKey().offset.x = 1.5f;
  Seconds(1);
  EXPECT_NEAR(runner().position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(runner().position().z, 4, 1e-3f);
  follower->offsetKeys[0].offset.x = -2;
  // A single frame is enough for the edited key to show: the offset is read again as the runner
  // moves, not fixed at the start.
  tw.Step(1, kFrame);
  EXPECT_NEAR(runner().position().x, -2, 1e-4f);
}

TEST_F(Following, TheOffsetIsAcrossTheDirectionOfTravel) {
  path->SetPoints({{{0, 0, 0}}, {{10, 0, 0}}});
  follower->FirstOffsetKey().offset.x = 1;
  Seconds(1);
  // Heading +x with y up, right is -z.
  EXPECT_NEAR(runner().position().z, -1, 1e-4f);
}

TEST_F(Following, StandsStillWhenOffOrAtSpeedZero) {
  Seconds(1);
  const float z = runner().position().z;
  follower->followSpeed = 0;
  Seconds(1);
  EXPECT_FLOAT_EQ(runner().position().z, z);
  follower->followSpeed = 4;
  follower->follow = false;
  Seconds(1);
  EXPECT_FLOAT_EQ(runner().position().z, z);
}

TEST_F(Following, WithoutASplineNothingMoves) {
  follower->spline = nullptr;
  runner().SetPosition({3, 0, 3});
  Seconds(1);
  EXPECT_EQ(runner().position(), Vector3(3, 0, 3));
  EXPECT_EQ(ends, 0);
}

}  // namespace
