// Objects at rest: a kinematic mover or a character body that stands still
// rests (the step leaves it alone), and a dynamic body that has settled
// falls asleep. Neither may lose a contact it had, miss one it makes when it
// moves again, or stay asleep when something moves or pushes it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::ReportLog;

namespace {

// What moves into the trigger volumes and then stands still.
enum class Mover { KinematicBody, ChildOfKinematicBody, CharacterBody };

struct MoverCase {
  Mover mover;
  const char* name;
};

class RestingMover : public ::testing::TestWithParam<MoverCase> {
 protected:
  PhysicsFixture f;
  SceneObject* actor = nullptr;
  CharacterController* character = nullptr;

  void SetUp() override {
    actor = f.Make("Actor", {-20, 0, 0});
    switch (GetParam().mover) {
      case Mover::KinematicBody:
        f.Box(actor, {1, 1, 1});
        f.Body(actor, true);
        break;
      case Mover::ChildOfKinematicBody:
        f.Body(actor, true);
        f.Box(f.tw.world.CreateObject("Hand", &actor->transform()), {1, 1, 1});
        break;
      case Mover::CharacterBody:
        character = actor->AddComponent<CharacterController>();
        break;
    }
  }
  // A character body moves itself (its transform follows); the others are placed.
  void MoveTo(const Vector3& p) {
    if (character) character->Move(p - actor->transform().position());
    else actor->transform().SetPosition(p);
  }
  ReportLog* Volume(const char* name, const Vector3& at) {
    SceneObject* v = f.Make(name, at);
    f.Box(v, {2, 2, 2}, true);
    return v->AddComponent<ReportLog>();
  }
};

TEST_P(RestingMover, KeepsReportingAContactWhileStandingStillInIt) {
  ReportLog* volume = Volume("Volume", {0, 0, 0});
  f.StepPhysics();
  MoveTo({0, 0, 0});
  f.StepPhysics(10);
  EXPECT_EQ(volume->Take(), "ESSSSSSSSS");
  MoveTo({-20, 0, 0});
  f.StepPhysics();
  EXPECT_EQ(volume->Take(), "X");
}

TEST_P(RestingMover, FindsTheContactsOfItsNextMoveAfterResting) {
  ReportLog* first = Volume("First", {0, 0, 0});
  ReportLog* second = Volume("Second", {10, 0, 0});
  MoveTo({0, 0, 0});
  f.StepPhysics(10);
  ASSERT_EQ(first->Take().substr(0, 1), "E");
  MoveTo({10, 0, 0});
  f.StepPhysics();
  EXPECT_EQ(first->Take(), "X");
  EXPECT_EQ(second->Take(), "E");
}

TEST_P(RestingMover, MeetsAVolumeMadeOrMovedAroundIt) {
  MoveTo({0, 0, 0});
  f.StepPhysics(10);
  ReportLog* made = Volume("Made", {0, 0, 0});
  f.StepPhysics();
  EXPECT_EQ(made->Take(), "E");
  ReportLog* moved = Volume("Moved", {30, 0, 0});
  f.StepPhysics(10);
  moved->transform().SetPosition({0, 0, 0});
  f.StepPhysics();
  EXPECT_EQ(moved->Take(), "E");
}

INSTANTIATE_TEST_SUITE_P(Physics, RestingMover,
                         ::testing::Values(MoverCase{Mover::KinematicBody, "KinematicBody"},
                                           MoverCase{Mover::ChildOfKinematicBody, "ChildOfKinematicBody"},
                                           MoverCase{Mover::CharacterBody, "CharacterBody"}),
                         testing_support::ByName{});

// A box dropped on the ground until it sleeps.
struct SettledBox : ::testing::Test {
  PhysicsFixture f;
  SceneObject* ground = nullptr;
  SceneObject* box = nullptr;
  Rigidbody* body = nullptr;
  void SetUp() override {
    ground = f.Make("Ground", {0, -0.5f, 0});
    f.Box(ground, {20, 1, 20});
    box = f.Make("Box", {0, 1, 0});
    f.Box(box, {1, 1, 1});
    body = f.Body(box, false);
    f.StepPhysics(300);  // six seconds: falls, settles, sleeps
  }
};

TEST_F(SettledBox, FallsAsleepWhereItLanded) {
  ASSERT_TRUE(body->IsSleeping());
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  const Vector3 at = box->transform().position();
  f.StepPhysics(50);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(box->transform().position(), at);
  EXPECT_EQ(body->position(), at);
}

// What must wake a sleeping body: each makes it move again.
enum class Waker { Teleport, Force, Velocity, WakeUp, KinematicPush, GroundRemoved, GroundMoved };

struct WakerCase {
  Waker waker;
  const char* name;
};

class SleepingBodyWakes : public SettledBox, public ::testing::WithParamInterface<WakerCase> {};

TEST_P(SleepingBodyWakes, WhenSomethingActsOnIt) {
  ASSERT_TRUE(body->IsSleeping());
  const Vector3 at = box->transform().position();
  switch (GetParam().waker) {
    case Waker::Teleport: box->transform().SetPosition(at + Vector3(0, 3, 0)); break;
    case Waker::Force: body->AddForce({0, 0, 500}); break;
    case Waker::Velocity: body->SetVelocity({0, 0, 5}); break;
    case Waker::WakeUp:
      body->WakeUp();
      EXPECT_FALSE(body->IsSleeping());
      return;
    case Waker::KinematicPush: {
      SceneObject* pusher = f.Make("Pusher", at + Vector3(0, 0, -3));
      f.Box(pusher, {1, 1, 1});
      f.Body(pusher, true);
      f.StepPhysics();
      for (int i = 0; i < 30; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + Vector3(0, 0, 0.1f));
        f.StepPhysics();
      }
      break;
    }
    case Waker::GroundRemoved: DestroyImmediate(ground); break;
    case Waker::GroundMoved: ground->transform().SetPosition({0, -3, 0}); break;
  }
  f.StepPhysics(30);
  EXPECT_GT((box->transform().position() - at).magnitude(), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Physics, SleepingBodyWakes,
                         ::testing::Values(WakerCase{Waker::Teleport, "Teleport"}, WakerCase{Waker::Force, "Force"},
                                           WakerCase{Waker::Velocity, "Velocity"}, WakerCase{Waker::WakeUp, "WakeUp"},
                                           WakerCase{Waker::KinematicPush, "KinematicPush"},
                                           WakerCase{Waker::GroundRemoved, "GroundRemoved"},
                                           WakerCase{Waker::GroundMoved, "GroundMoved"}),
                         testing_support::ByName{});

}  // namespace

namespace {

// A kinematic body carried by its transform, with or without a shape of its
// own (a ragdoll's bone while animated has none): its velocity comes from the
// move, and a body that turns dynamic keeps it.
struct CarriedCase {
  bool shape;
  const char* name;
};

class CarriedKinematicBody : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(CarriedKinematicBody, HasTheVelocityOfItsMoveAndKeepsItWhenItTurnsDynamic) {
  PhysicsFixture f;
  SceneObject* bone = f.Make("Bone", {0, 5, 0});
  if (GetParam().shape) f.Box(bone, {0.2f, 0.2f, 0.2f});
  Rigidbody* body = f.Body(bone, true);
  body->useGravity = false;
  f.StepPhysics();
  for (int i = 0; i < 5; ++i) {
    bone->transform().SetPosition(bone->transform().position() + Vector3(0.1f, 0, 0));
    f.StepPhysics();
  }
  EXPECT_NEAR(body->velocity().x, 5, 0.05f);
  body->isKinematic = false;
  f.StepPhysics();
  EXPECT_NEAR(body->velocity().x, 5, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, CarriedKinematicBody,
                         ::testing::Values(CarriedCase{true, "WithShape"}, CarriedCase{false, "WithoutShape"}),
                         testing_support::ByName{});

}  // namespace
