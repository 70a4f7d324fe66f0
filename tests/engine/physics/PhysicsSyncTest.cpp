// What reaches the simulation between steps: a layer changed after a
// collider joined, a static collider moved by game code (only moved
// colliders are read each step), and the step's hold on the world, which
// refuses colliders joining from inside it and lets those leaving go safely.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::ReportLog;

namespace {

// Which collider of a touching pair moves to a layer that ignores the other.
enum class Changed { Volume, BodyShape, ChildOfBody, CharacterBody };

struct LayerCase {
  Changed changed;
  const char* name;
};

class LayerChangeAfterJoining : public ::testing::TestWithParam<LayerCase> {};

// In each case one of the two objects starts on the Projectile layer and the other joins on its
// default layer, so the pair touches at first. Moving the second one to the same layer, which
// ignores itself, must then end the pair without either of them moving.
TEST_P(LayerChangeAfterJoining, EndsThePairAtTheNextStep) {
  PhysicsFixture f;
  f.tw.world.System<PhysicsWorld>();  // names the layers
  const int projectile = LayerMask::NameToLayer("Projectile");  // ignores itself
  // A lookup that fails gives a negative index, which would be no use as a layer in the cases
  // below.
  ASSERT_GE(projectile, 0);
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  auto* log = volume->AddComponent<ReportLog>();
  SceneObject* actor = f.Make("Actor", {0, 0, 0});
  SceneObject* changed = nullptr;
  switch (GetParam().changed) {
    case Changed::Volume:
      actor->SetLayer(projectile);
      f.Box(actor, {1, 1, 1});
      f.Body(actor, true);
      changed = volume;
      break;
    case Changed::BodyShape:
      volume->SetLayer(projectile);
      f.Box(actor, {1, 1, 1});
      f.Body(actor, true);
      changed = actor;
      break;
    // The collider sits on a child while the Rigidbody is on the parent. Only the child changes
    // layer, so this case shows that the collider's own object decides and not the one carrying
    // the body.
    case Changed::ChildOfBody: {
      volume->SetLayer(projectile);
      f.Body(actor, true);
      SceneObject* hand = f.tw.world.CreateObject("Hand", &actor->transform());
      f.Box(hand, {0.5f, 0.5f, 0.5f});
      changed = hand;
      break;
    }
    // A character controller takes part in trigger pairs by itself, so this actor gets neither a
    // box nor a Rigidbody.
    case Changed::CharacterBody:
      volume->SetLayer(projectile);
      actor->AddComponent<CharacterController>();
      changed = actor;
      break;
  }
  f.Box(volume, {2, 2, 2}, true);
  f.StepPhysics(2);
  // One enter at the first step and one stay at the second prove that the pair was touching before
  // the layer changed.
  ASSERT_EQ(log->Take(), "ES");
  changed->SetLayer(projectile);
  // Two steps, to see that the exit comes once and that no stay or new enter follows it.
  f.StepPhysics(2);
  EXPECT_EQ(log->Take(), "X");
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerChangeAfterJoining,
                         ::testing::Values(LayerCase{Changed::Volume, "Volume"},
                                           LayerCase{Changed::BodyShape, "BodyShape"},
                                           LayerCase{Changed::ChildOfBody, "ChildOfBody"},
                                           LayerCase{Changed::CharacterBody, "CharacterBody"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSync, ALayerChangeReachesQueriesAtOnce) {
  PhysicsFixture f;
  f.tw.world.System<PhysicsWorld>();  // names the layers
  const int wall = LayerMask::NameToLayer("Wall");
  ASSERT_GE(wall, 0);
  SceneObject* box = f.Make("Box", {0, 0, 5});
  f.Box(box, {1, 1, 1});
  f.StepPhysics();
  RaycastHit hit;
  // The mask has the Wall bit alone. The ray does reach the box, whose near face is at z = 4.5,
  // but the box is still on another layer and is skipped.
  ASSERT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 10, 1 << wall));
  // No step runs between the layer change and the next ray, which is the point of the test:
  // queries must not wait for the sync.
  box->SetLayer(wall);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 10, 1 << wall));
}

// The volume has no Rigidbody, so nothing but its transform tells the simulation that it moved. It
// starts 10 units from the actor, is put on top of it, and is then carried away again.
TEST(PhysicsSync, AStaticVolumeMovedByGameCodeIsFoundWhereItWent) {
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {10, 0, 0});
  f.Box(volume, {2, 2, 2}, true);
  auto* log = volume->AddComponent<ReportLog>();
  SceneObject* actor = f.Make("Actor", {0, 0, 0});
  f.Box(actor, {1, 1, 1});
  f.Body(actor, true);
  f.StepPhysics(3);
  ASSERT_EQ(log->Take(), "");
  volume->transform().SetPosition({0, 0, 0});
  f.StepPhysics();
  EXPECT_EQ(log->Take(), "E");
  // Moved with its parent, too.
  SceneObject* holder = f.Make("Holder", {0, 0, 0});
  // The holder is at the origin, so the volume stays where it is when it gets its parent. Moving
  // the holder afterwards leaves the volume's local position alone, and the change has to be
  // noticed through the parent.
  volume->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({20, 0, 0});
  f.StepPhysics();
  EXPECT_EQ(log->Take(), "X");
}

TEST(PhysicsSync, AShapeFieldChangedAfterJoiningIsRebuilt) {
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  auto* box = f.Box(volume, {1, 1, 1}, true);
  auto* log = volume->AddComponent<ReportLog>();
  SceneObject* actor = f.Make("Actor", {3, 0, 0});
  f.Box(actor, {1, 1, 1});
  f.Body(actor, true);
  f.StepPhysics();
  ASSERT_EQ(log->Take(), "");
  // The fields are written directly, with no call to tell the physics. The actor covers x from 2.5
  // to 3.5: a box 1 wide ends at 0.5 and misses it, one 6 wide ends at 3 and overlaps it.
  box->size = {6, 1, 1};
  f.StepPhysics();
  EXPECT_EQ(log->Take(), "E");
  // Shifts the box to x from -13 to -7, away from the actor, while the object itself stays in
  // place.
  box->center = {-10, 0, 0};
  f.StepPhysics();
  EXPECT_EQ(log->Take(), "X");
}

// A collider whose own code runs inside the step (with no plain shape
// fields, the sync asks for its shape key every step) and does something to
// other components there.
class MeddlingSphere : public SphereCollider {
 public:
  // Mutable because ShapeKey() is const and yet has to clear it.
  mutable std::function<void()> during;
  FieldBytes ShapeFields() const override { return {}; }
  unsigned long long ShapeKey() const override {
    // The stepping() test keeps the action from running when the key is asked for outside a step,
    // for example while the collider joins. Exchanging it for null before the call makes it run
    // once, even if the action leads back here.
    if (during && World::Current().System<PhysicsWorld>().stepping()) std::exchange(during, nullptr)();
    return SphereCollider::ShapeKey();
  }
};

// Shared setting for the tests that act inside a step. The meddler is 50 units away, so its own
// sphere touches nothing here. The other object has a body and a log but no collider yet, and lies
// inside the trigger volume, so a collider that did join from it would show up in the log as an
// enter.
struct StepHold : ::testing::Test {
  PhysicsFixture f;
  MeddlingSphere* meddler = nullptr;
  SceneObject* other = nullptr;
  ReportLog* log = nullptr;
  void SetUp() override {
    SceneObject* m = f.Make("Meddler", {50, 0, 0});
    meddler = m->AddComponent<MeddlingSphere>();
    other = f.Make("Other", {0, 0, 0});
    f.Body(other, true);
    log = other->AddComponent<ReportLog>();
    SceneObject* volume = f.Make("Volume", {0, 0, 0});
    f.Box(volume, {2, 2, 2}, true);
  }
};

TEST_F(StepHold, AColliderEnabledInsideTheStepIsRefusedWithAMessage) {
  auto* box = other->AddComponent<BoxCollider>();
  // Taken out again before the count is read, so that the count stands for the world without this
  // box.
  box->SetEnabled(false);
  const std::size_t before = f.tw.world.System<PhysicsWorld>().colliderCount();
  LogCapture capture;
  meddler->during = [&] { box->SetEnabled(true); };
  // The second step shows that the refused collider is not quietly let in later: the count stays
  // the same and the log stays empty.
  f.StepPhysics(2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Other' added a collider while the physics step runs"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "from Update, FixedUpdate or a contact report instead"));
  EXPECT_EQ(f.tw.world.System<PhysicsWorld>().colliderCount(), before);
  EXPECT_EQ(log->Take(), "");
}

TEST_F(StepHold, AColliderDestroyedInsideTheStepLeavesAfterItWithoutReports) {
  f.Box(other, {1, 1, 1});
  f.StepPhysics();
  ASSERT_EQ(log->Take(), "E");
  const std::size_t before = f.tw.world.System<PhysicsWorld>().colliderCount();
  LogCapture capture;
  // The object and its log are destroyed inside the step, so neither pointer may be used
  // afterwards. The Ref can still be asked whether its target exists, and the collider count tells
  // the rest.
  Ref<SceneObject> gone(other);
  meddler->during = [&] { DestroyImmediate(other); };
  f.StepPhysics(2);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Other' took a collider out while the physics step runs"));
  // The box has left for good once the steps are over, and nothing else went with it.
  EXPECT_EQ(f.tw.world.System<PhysicsWorld>().colliderCount(), before - 1);
}

TEST(PhysicsSync, AStepAskedForFromAContactReportIsSkipped) {
  class Stepper : public Behaviour {
   public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override {
      ++enters;
      // Runs while the outer step is handing out its reports. The request is skipped with an
      // error, so the nested call cannot bring this method up again, and one enter is counted.
      World::Current().System<PhysicsWorld>().PhysicsStep(0.02f);
    }
  };
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  f.Box(volume, {2, 2, 2}, true);
  auto* stepper = volume->AddComponent<Stepper>();
  SceneObject* actor = f.Make("Actor", {0, 0, 0});
  f.Box(actor, {1, 1, 1});
  f.Body(actor, true);
  LogCapture capture;
  f.StepPhysics();
  EXPECT_EQ(stepper->enters, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "a physics step was asked for inside the step"));
}

TEST(PhysicsSync, AStepAskedForInsideTheStepIsSkipped) {
  PhysicsFixture f;
  SceneObject* m = f.Make("Meddler", {0, 0, 0});
  auto* meddler = m->AddComponent<MeddlingSphere>();
  LogCapture capture;
  // Asks from the point where the step reads the colliders' shapes, earlier than the contact
  // report in the test above; the answer is the same error.
  meddler->during = [] { World::Current().System<PhysicsWorld>().PhysicsStep(0.02f); };
  f.StepPhysics();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "a physics step was asked for inside the step"));
}

}  // namespace
