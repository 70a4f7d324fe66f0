// CameraTarget: copies the chosen coordinates of its target every physics step.
#include <gtest/gtest.h>

#include "game/core/CameraTarget.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Moves a target, steps the physics clock and checks which coordinates CameraTarget copied to its
// own object. Each case gives the three follow flags and the position expected after a single
// physics step of 0.02 s. The separate test at the end covers the timing of the steps and a target
// that is absent or destroyed.
struct FollowCase {
  const char* name;
  bool x, y, z;
  Vector3 expected;
};

class CameraTargetFollow : public ::testing::TestWithParam<FollowCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(CameraTargetFollow, TakesTheChosenAxesAndAlwaysZ) {
  const FollowCase& c = GetParam();
  SceneObject* target = SceneObject::Create("Runner");
  SceneObject* point = SceneObject::Create("CameraPoint");
  // The start (1, 2, 3) and the target (10, 20, 30) differ on each axis, so the result shows
  // exactly which ones were copied: with x alone it is (10, 2, 30).
  point->transform().SetPosition(Vector3(1, 2, 3));
  auto* ct = point->AddComponent<CameraTarget>();
  ct->SetTarget(&target->transform());
  ct->SetFollow(c.x, c.y, c.z);
  target->transform().SetPosition(Vector3(10, 20, 30));
  tw.Step(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(point->transform().position(), c.expected);
}

// NoFlags and OnlyZ expect the same position, because z is taken whatever its flag says.
INSTANTIATE_TEST_SUITE_P(Cases, CameraTargetFollow,
                         ::testing::Values(FollowCase{"NoFlags", false, false, false, {1, 2, 30}},
                                           FollowCase{"OnlyZ", false, false, true, {1, 2, 30}},
                                           FollowCase{"X", true, false, false, {10, 2, 30}},
                                           FollowCase{"XY", true, true, false, {10, 20, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTargetSteps, FollowsOnPhysicsStepsOnlyAndNotWithoutATarget) {
  testing_support::TestWorld tw;
  SceneObject* target = SceneObject::Create("Runner");
  SceneObject* point = SceneObject::Create("CameraPoint");
  auto* ct = point->AddComponent<CameraTarget>();
  tw.Step(1, 0.02f);
  EXPECT_EQ(point->transform().position(), Vector3());
  ct->SetTarget(&target->transform());
  // SetFollow is not called here, so the target moves along z alone and the result does not hang
  // on the x and y flags.
  target->transform().SetPosition(Vector3(0, 0, 5));
  tw.Step(1, 0.015f);  // less than a physics step: no move yet
  EXPECT_EQ(point->transform().position(), Vector3());
  tw.Step(1, 0.01f);  // 0.025 s in all: one step
  EXPECT_EQ(point->transform().position(), Vector3(0, 0, 5));
  Destroy(target);
  tw.Step(1, 0.02f);
  // With the target destroyed the point stays where it last was; it neither follows a dead object
  // nor returns to the origin.
  EXPECT_EQ(point->transform().position(), Vector3(0, 0, 5));
}

}  // namespace
