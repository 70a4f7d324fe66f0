// CameraFollow: the view eases after the point it follows, which moves on
// physics steps that do not line up with the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/CameraFollow.h"
#include "game/core/CameraTarget.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A runner, the rig's point following it on physics steps and the camera
// under the point at the usual height and distance.
struct Rig {
  testing_support::TestWorld tw;
  SceneObject* runner = SceneObject::Create("Runner");
  SceneObject* point = SceneObject::Create("Camera Rig");
  SceneObject* camera = SceneObject::Create("Main Camera");
  const Vector3 offset{0, 8, -9.5f};

  Rig() {
    auto* target = point->AddComponent<CameraTarget>();
    target->SetTarget(&runner->transform());
    target->SetFollow(true, false, false);
    camera->transform().SetParent(&point->transform(), false);
    camera->transform().SetLocalPosition(offset);
    camera->AddComponent<CameraFollow>();
    tw.Step();
  }
  Vector3 Eye() const { return camera->transform().position(); }
};

TEST(CameraFollowRun, EachFrameMovesTheViewAboutAsFarAsTheRunnerThoughThePointMovesInSteps) {
  Rig rig;
  const float speed = 8;
  std::vector<float> eyeSteps, pointSteps;
  for (int frame = 0; frame < 240; ++frame) {
    const float eyeBefore = rig.Eye().z, pointBefore = rig.point->transform().position().z;
    rig.runner->transform().SetPosition({0, 0, rig.runner->transform().position().z + speed * testing_support::TestWorld::kFrame});
    rig.tw.Step();
    if (frame < 60) continue;  // the view catches up first
    eyeSteps.push_back(rig.Eye().z - eyeBefore);
    pointSteps.push_back(rig.point->transform().position().z - pointBefore);
  }
  const float perFrame = speed * testing_support::TestWorld::kFrame;
  // The point itself stands still in some frames and jumps in others: what a
  // camera fixed to it would show.
  EXPECT_LT(*std::min_element(pointSteps.begin(), pointSteps.end()), 0.5f * perFrame);
  for (float step : eyeSteps) ASSERT_NEAR(step, perFrame, 0.25f * perFrame);
  EXPECT_NEAR(rig.Eye().z, rig.runner->transform().position().z + rig.offset.z, 2.0f) << "it keeps up";
}

struct JumpCase {
  const char* name;
  Vector3 jump;
};

class CameraFollowJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(CameraFollowJump, GlidesToTheNewPlaceWithoutPassingItAndSettlesAtItsOffset) {
  Rig rig;
  const Vector3 from = rig.Eye(), to = from + GetParam().jump;
  rig.runner->transform().SetPosition(GetParam().jump);
  float last = 0;
  for (int frame = 0; frame < 120; ++frame) {
    rig.tw.Step();
    const float done = Vector3::Dot(rig.Eye() - from, GetParam().jump) / GetParam().jump.sqrMagnitude();
    if (frame == 0) {
      EXPECT_LT(done, 0.5f) << "the first frame does not jump there";
    }
    ASSERT_GE(done, last - 1e-4f) << "frame " << frame << " swings back";
    ASSERT_LE(done, 1 + 1e-4f) << "frame " << frame << " overshoots";
    last = done;
  }
  EXPECT_LT((rig.Eye() - to).magnitude(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Moves, CameraFollowJump,
                         ::testing::Values(JumpCase{"AlongTheRoad", {0, 0, 6}}, JumpCase{"Sideways", {3, 0, 0}},
                                           JumpCase{"Back", {0, 0, -4}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
