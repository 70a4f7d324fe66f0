// Joints: a hinge holds its pivot and stops at its limits (on the side the
// limits say), a cone holds a limb inside its swing, joints survive their
// bodies being switched between kinematic and simulated (also from bones
// animated with their colliders off), a simulated body hangs from an animated
// bone without a shape, and a body that goes away leaves its joint waiting
// without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

class Joints : public ::testing::Test, public physics_test::PhysicsFixture {
 protected:
  // A bar 1 long along +x from a pivot at (0, 2, 0): its object sits at the
  // pivot, its box reaches out along +x.
  SceneObject* Bar() {
    SceneObject* bar = Make("Bar", Vector3(0, 2, 0));
    auto* box = Box(bar, Vector3(1, 0.1f, 0.1f));
    box->center = Vector3(0.5f, 0, 0);
    Body(bar, false);
    return bar;
  }
  PhysicsWorld& physics() { return tw.world.System<PhysicsWorld>(); }
};

TEST_F(Joints, AHingeToTheWorldHoldsItsPivotWhileTheBarSwings) {
  SceneObject* bar = Bar();
  auto* hinge = bar->AddComponent<HingeJoint>();
  hinge->axis = Vector3(0, 0, 1);
  float lowest = 2;
  for (int i = 0; i < 100; ++i) {
    StepPhysics();
    EXPECT_LT((bar->transform().position() - Vector3(0, 2, 0)).magnitude(), 0.02f) << "step " << i;
    lowest = std::min(lowest, bar->transform().TransformPoint(Vector3(1, 0, 0)).y);
  }
  EXPECT_EQ(physics().jointCount(), 1u);
  EXPECT_LT(lowest, 1.2f);  // it swung down
}

struct LimitCase {
  std::string name;
  bool useLimits;
  float minAngle, maxAngle;
  float expected;  // where the bar comes to rest (without limits: how low it swings), degrees about z from level
};

class HingeLimits : public Joints, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimits, StopTheBarWhereTheySay) {
  SceneObject* bar = Bar();
  auto* rb = bar->GetComponent<Rigidbody>();
  rb->angularDrag = 40;  // settle rather than swing for long
  auto* hinge = bar->AddComponent<HingeJoint>();
  hinge->axis = Vector3(0, 0, 1);
  hinge->useLimits = GetParam().useLimits;
  hinge->minAngle = GetParam().minAngle;
  hinge->maxAngle = GetParam().maxAngle;
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 250; ++i) {
    StepPhysics();
    low = std::min(low, hinge->angle());
    high = std::max(high, hinge->angle());
  }
  // Gravity turns a bar along +x the negative way about z.
  if (!GetParam().useLimits) {
    EXPECT_LT(low, GetParam().expected + 5);
    return;
  }
  EXPECT_NEAR(hinge->angle(), GetParam().expected, 4);
  EXPECT_GE(low, GetParam().minAngle - 4);
  EXPECT_LE(high, GetParam().maxAngle + 4);
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeLimits,
                         ::testing::Values(LimitCase{"HangsStraightDownWithout", false, 0, 0, -90},
                                           LimitCase{"StopsAtTheLowerLimit", true, -45, 10, -45},
                                           LimitCase{"CannotTurnBelowZero", true, 0, 45, 0},
                                           LimitCase{"StopsAtAShallowLimit", true, -20, 20, -20}),
                         testing_support::ByName());

TEST_F(Joints, AConeKeepsALimbWithinItsSwing) {
  SceneObject* limb = Make("Limb", Vector3(0, 2, 0));
  auto* box = Box(limb, Vector3(0.1f, 1, 0.1f));
  box->center = Vector3(0, -0.5f, 0);
  Body(limb, false);
  auto* cone = limb->AddComponent<ConeTwistJoint>();
  cone->axis = Vector3(0, -1, 0);
  cone->swingLimit1 = cone->swingLimit2 = 30;
  StepPhysics();
  limb->GetComponent<Rigidbody>()->SetAngularVelocity(Vector3(0, 0, 12));  // a hard kick sideways
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    StepPhysics();
    const Vector3 along = limb->transform().rotation() * Vector3(0, -1, 0);
    widest = std::max(widest, Vector3::Angle(along, Vector3(0, -1, 0)));
    EXPECT_LT((limb->transform().position() - Vector3(0, 2, 0)).magnitude(), 0.03f) << "step " << i;
  }
  EXPECT_GT(widest, 20);
  EXPECT_LT(widest, 36);
}

// A ragdoll's bones are animated with their colliders off, so their joints
// wait until the bones are simulated; the rest is the one taken where the
// joint first joined all the same.
struct RestCase {
  bool collidersOffWhileAnimated;
  const char* name;
};

class JointRest : public Joints, public ::testing::WithParamInterface<RestCase> {};

TEST_P(JointRest, IsKeptWhenTheBodiesAreSwitchedFromKinematicToSimulated) {
  const bool off = GetParam().collidersOffWhileAnimated;
  // A kinematic arm moved away from where the joint was made, then let go.
  SceneObject* upper = Make("Upper", Vector3(0, 3, 0));
  Box(upper, Vector3(0.1f, 1, 0.1f))->center = Vector3(0, -0.5f, 0);
  auto* upperBody = Body(upper, true);
  SceneObject* lower = Make("Lower", Vector3(0, 2, 0));
  lower->transform().SetParent(&upper->transform());
  auto* lowerBox = Box(lower, Vector3(0.1f, 1, 0.1f));
  lowerBox->center = Vector3(0, -0.5f, 0);
  auto* lowerBody = Body(lower, true);
  if (off) {
    upper->GetComponent<BoxCollider>()->SetEnabled(false);
    lowerBox->SetEnabled(false);
  }
  auto* elbow = lower->AddComponent<HingeJoint>();
  elbow->connectedBody = Ref<Rigidbody>(upperBody);
  elbow->axis = Vector3(1, 0, 0);
  elbow->useLimits = true;
  elbow->minAngle = 0;
  elbow->maxAngle = 90;
  StepPhysics();
  if (!off) ASSERT_EQ(physics().jointCount(), 1u);
  upper->transform().SetPosition(Vector3(5, 3, 0));
  lower->transform().SetLocalRotation(Quaternion::Euler(40, 0, 0));  // the animation bent the elbow
  StepPhysics(2);
  upperBody->isKinematic = true;  // stays put, holding the arm
  lowerBody->isKinematic = false;
  lowerBox->SetEnabled(true);
  for (int i = 0; i < 100; ++i) StepPhysics();
  EXPECT_EQ(physics().jointCount(), 1u);
  // The elbow stays at the end of the upper arm, where the joint was made.
  EXPECT_LT((lower->transform().position() - Vector3(5, 2, 0)).magnitude(), 0.03f);
  EXPECT_GE(elbow->angle(), -4);
  EXPECT_LE(elbow->angle(), 94);
  // Straight down, as the rest allows; a rest taken from the bent pose would hold it bent.
  EXPECT_LT((lower->transform().TransformPoint(Vector3(0, -1, 0)) - Vector3(5, 1, 0)).magnitude(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Physics, JointRest,
                         ::testing::Values(RestCase{false, "CollidersOn"}, RestCase{true, "CollidersOffWhileAnimated"}),
                         testing_support::ByName{});

TEST_F(Joints, ABodyHangingFromAnAnimatedBoneWithoutAShapeFollowsIt) {
  // The bone touches nothing, but a simulated body hangs from it.
  SceneObject* bone = Make("Bone", Vector3(0, 3, 0));
  Body(bone, true);
  SceneObject* bar = Bar();
  auto* hinge = bar->AddComponent<HingeJoint>();
  hinge->connectedBody = Ref<Rigidbody>(bone->GetComponent<Rigidbody>());
  hinge->axis = Vector3(0, 0, 1);
  bar->transform().SetPosition(Vector3(0, 3, 0));
  StepPhysics();
  for (int i = 0; i < 50; ++i) {
    bone->transform().SetPosition(bone->transform().position() + Vector3(0, 0, 0.02f));
    StepPhysics();
  }
  EXPECT_EQ(physics().jointCount(), 1u);
  EXPECT_LT((bar->transform().position() - bone->transform().position()).magnitude(), 0.03f);
}

TEST_F(Joints, ABodyThatGoesAwayLeavesItsJointWaiting) {
  SceneObject* anchor = Make("Anchor", Vector3(0, 2, 0));
  Box(anchor, Vector3(0.2f, 0.2f, 0.2f));
  auto* anchorBody = Body(anchor, true);
  SceneObject* bar = Bar();
  auto* hinge = bar->AddComponent<HingeJoint>();
  hinge->connectedBody = Ref<Rigidbody>(anchorBody);
  hinge->axis = Vector3(0, 0, 1);
  StepPhysics(5);
  ASSERT_EQ(physics().jointCount(), 1u);
  anchor->SetActive(false);
  StepPhysics(5);
  EXPECT_EQ(physics().jointCount(), 0u);
  anchor->SetActive(true);
  StepPhysics();
  EXPECT_EQ(physics().jointCount(), 1u);
  tw.world.DestroyImmediate(anchor);
  StepPhysics(20);  // the bar falls freely
  EXPECT_EQ(physics().jointCount(), 0u);
  EXPECT_LT(bar->transform().position().y, 1.9f);
}

TEST_F(Joints, AJointWithoutARigidbodySaysSoOnce) {
  LogCapture log;
  SceneObject* o = Make("Loose", Vector3(0, 1, 0));
  o->AddComponent<HingeJoint>();
  StepPhysics(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Physics: the joint on 'Loose' needs a Rigidbody on the same object"), 1u);
  EXPECT_EQ(physics().jointCount(), 0u);
}

}  // namespace
