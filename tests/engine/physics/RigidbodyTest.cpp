// Simulated and kinematic bodies: gravity, impulses and forces, pose write
// back, transforms carried into the simulation, contact reports, and values
// the simulation must never see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/Reflect.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Records the order of collision reports as one letter each, so a test can check the whole history
// of a contact by searching a string. It also keeps the normal of the latest Enter and the largest
// contact count seen in a Stay.
class CollisionLog : public Behaviour {
 public:
  std::string log;
  Vector3 lastNormal;
  void OnCollisionEnter(Collision& c) override {
    log += 'E';
    // GetContact(0) needs at least one contact; a report without any leaves the previous normal in
    // place.
    if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
  }
  void OnCollisionStay(Collision& c) override {
    log += 'S';
    mostStayContacts = std::max(mostStayContacts, c.contactCount());
  }
  void OnCollisionExit(Collision&) override { log += 'X'; }
  int mostStayContacts = 0;
};
// The word template is required because the type of t depends on the generic lambda's argument;
// without it the < after Base would be parsed as less-than.
TypeRegistration<CollisionLog> logType("CollisionLog", [](auto& t) { t.template Base<Behaviour>(); });

TEST(Rigidbodies, FallUnderGravityAndRestOnTheGround) {
  PhysicsFixture f;
  f.Box(f.Make("Ground", {0, -0.5f, 0}), {20, 1, 20});
  SceneObject* ball = f.Make("Ball", {0, 3, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  f.Body(ball, false);
  auto* log = ball->AddComponent<CollisionLog>();
  f.StepPhysics(10);
  float y = ball->transform().position().y;
  // Ten steps of 0.02 s make 0.2 s, in which free fall covers about 0.196. The factor 0.8 asks for
  // only 0.157, leaving room for the integrator's error per step.
  EXPECT_LT(y, 3 - 0.5f * 9.81f * 0.2f * 0.2f * 0.8f);  // fell about g t² / 2
  f.StepPhysics(140);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  ASSERT_FALSE(log->log.empty());
  EXPECT_EQ(log->log[0], 'E');
  // A second Enter would mean that the ball lost the ground and touched it again.
  EXPECT_EQ(log->log.find('E', 1), std::string::npos) << log->log;
  EXPECT_GT(log->lastNormal.y, 0.9f);  // from the ground toward the ball
  // Each step's report holds that step's contacts: one point, step after step.
  EXPECT_EQ(log->mostStayContacts, 1);
}

TEST(Rigidbodies, ImpulseChangesVelocityByImpulseOverMass) {
  PhysicsFixture f;
  SceneObject* o = f.Make("Crate", {0, 0, 0});
  f.Box(o, {1, 1, 1});
  Rigidbody* rb = f.Body(o, false);
  rb->useGravity = false;
  rb->mass = 2;
  f.StepPhysics();
  rb->AddForce({0, 100, 0}, ForceMode::Impulse);
  // An impulse acts at once: 100 / 2 = 50 is readable before any step.
  EXPECT_NEAR(rb->velocity().y, 50, 1e-3);
  // Clears the 50 from the impulse, so the next check measures the continuous force alone. That
  // force acts during the step: 10 / 2 * 0.02 = 0.1.
  rb->SetVelocity({0, 0, 0});
  rb->AddForce({10, 0, 0});  // a continuous force over one step
  f.StepPhysics();
  EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 0.02f, 1e-4);
  EXPECT_GT(o->transform().position().x, 0);
}

TEST(Rigidbodies, VelocitySetBeforeJoiningTheWorldIsKept) {
  PhysicsFixture f;
  SceneObject* o = f.Make("Shot", {0, 0, 0});
  // The velocity is set while the object is inactive, so it has to be held until activation. Five
  // steps of 0.02 s at speed 5 then give z = 0.5.
  o->SetActive(false);
  Rigidbody* rb = f.Body(o, false);
  rb->useGravity = false;
  rb->SetVelocity({0, 0, 5});
  o->SetActive(true);
  f.StepPhysics(5);
  EXPECT_NEAR(o->transform().position().z, 0.5f, 1e-3);
}

TEST(Rigidbodies, KinematicBodyFollowsItsTransformAndMovePosition) {
  PhysicsFixture f;
  SceneObject* o = f.Make("Runner", {0, 0, 0});
  f.Box(o, {1, 1, 1});
  Rigidbody* rb = f.Body(o, true);
  o->transform().SetPosition({0, 0, 4});
  f.StepPhysics();
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 4}, 0.2f));
  // MovePosition arrives within one step and is written back to the transform, so both positions
  // read 8 and the box no longer covers z = 4.
  rb->MovePosition({0, 0, 8});
  f.StepPhysics();
  EXPECT_NEAR(o->transform().position().z, 8, 1e-5);
  EXPECT_NEAR(rb->position().z, 8, 1e-5);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 4}, 0.2f));
}

TEST(Rigidbodies, SwitchingToKinematicStopsTheFall) {
  // Ragdolls switch between animated (kinematic) and physical.
  PhysicsFixture f;
  SceneObject* o = f.Make("Bone", {0, 10, 0});
  f.Box(o, {1, 1, 1});
  Rigidbody* rb = f.Body(o, false);
  f.StepPhysics(5);
  rb->isKinematic = true;
  f.StepPhysics();
  // Read after the step that takes up the switch, so that any motion in that step is not mistaken
  // for continued falling.
  float y = o->transform().position().y;
  f.StepPhysics(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  rb->isKinematic = false;
  f.StepPhysics(10);
  EXPECT_LT(o->transform().position().y, y);
}

TEST(BadValues, NegativeBoxSizeIsWarnedAndUsedAsItsSize) {
  PhysicsFixture f;
  LogCapture capture;
  SceneObject* o = f.Make("Odd", {0, 0, 0});
  f.Box(o, {-2, 2, 2});
  // With size 2 the box reaches x = 1, so a small probe at 0.9 lies inside it.
  EXPECT_TRUE(Physics::CheckSphere({0.9f, 0, 0}, 0.05f));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "BoxCollider on 'Odd' has size.x -2"));
}

TEST(BadValues, NotANumberNeverReachesTheSimulation) {
  PhysicsFixture f;
  LogCapture capture;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SceneObject* o = f.Make("Crate", {0, 0, 0});
  f.Box(o, {1, 1, 1});
  Rigidbody* rb = f.Body(o, false);
  rb->useGravity = false;
  rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
  rb->SetVelocity({0, nan, 0});
  // Both calls are dropped whole, leaving the velocity at zero instead of spreading the bad
  // component.
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  o->transform().SetPosition({nan, 0, 0});
  f.StepPhysics();
  // The transform holds the bad position, but the body keeps its last good one. A comparison with
  // NaN fails, so this also proves that the value is a number. The next valid position is followed
  // as usual.
  EXPECT_NEAR(rb->position().x, 0, 1e-6);
  o->transform().SetPosition({1, 0, 0});
  f.StepPhysics();
  EXPECT_NEAR(rb->position().x, 1, 1e-6);
  EXPECT_TRUE(Physics::CheckSphere({1, 0, 0}, 0.2f));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a number"));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(nan, 0, 0), Vector3::forward(), hit));
}

TEST(BadValues, MassBelowTheFloorIsClamped) {
  PhysicsFixture f;
  LogCapture capture;
  SceneObject* o = f.Make("Feather", {0, 0, 0});
  f.Box(o, {1, 1, 1});
  Rigidbody* rb = o->AddComponent<Rigidbody>();
  rb->mass = -3;
  f.StepPhysics();
  // The clamp is written back to the field itself, while the warning still quotes the value that
  // was set.
  EXPECT_GT(rb->mass, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has mass -3"));
}

}  // namespace
