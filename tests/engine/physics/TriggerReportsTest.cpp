// Trigger reports as gameplay relies on them: Enter once, Stay every step,
// Exit when the overlap ends, a rigid body needed on one side, layers
// filtered, and no Exit for colliders switched off or destroyed inside.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Writes E, S or X per report, with the other collider's object name.
class TriggerLog : public Behaviour {
 public:
  // Letters gathered since the last Take, in the order the reports arrived.
  std::string log;
  // Take leaves this list alone, so it goes on growing over the component's life while log is
  // emptied.
  std::vector<std::string> others;
  void OnTriggerEnter(Collider& c) override { Note('E', c); }
  void OnTriggerStay(Collider& c) override { Note('S', c); }
  void OnTriggerExit(Collider& c) override { Note('X', c); }
  // Hands over the letters and empties log in one go, so each comparison sees only what came after
  // the one before.
  std::string Take() { return std::exchange(log, {}); }

 private:
  void Note(char k, Collider& c) {
    log += k;
    others.push_back(c.sceneObject().name());
  }
};
TypeRegistration<TriggerLog> logType("TriggerLog", [](auto& t) { t.template Base<Behaviour>(); });

// Plain pointers that the setups and actions work through. After the destroy case has run, actor
// points at nothing usable, so the test keeps a Ref beside it for checking.
struct Scene {
  PhysicsFixture& f;
  SceneObject* volume;
  SceneObject* actor;
  TriggerLog* log;
};

struct Step {
  // Absolute position on the x axis, not a move from the previous step. It is set before the
  // action runs.
  float actorX;
  std::function<void(Scene&)> action;  // before the step
  const char* expect;                  // reports at the volume during the step
};

struct TriggerCase {
  const char* name;
  // May be null, which leaves the two boxes without any rigid body.
  std::function<void(Scene&)> setup;
  std::vector<Step> steps;
};

// The flag asks for a kinematic body; the dynamic case below passes false instead.
void KinematicActor(Scene& s) { s.f.Body(s.actor, true); }

std::vector<TriggerCase> Cases() {
  // An empty function marks a step without an action. The test checks for that before calling,
  // since calling an empty std::function throws.
  auto none = std::function<void(Scene&)>();
  return {
      {"KinematicActorPassesThrough", KinematicActor,
       {{-5, none, ""}, {0, none, "E"}, {0, none, "S"}, {0.5f, none, "S"}, {5, none, "X"}, {5, none, ""}}},
      {"NoRigidBodyOnEitherSide", nullptr, {{0, none, ""}, {0, none, ""}}},
      {"RigidBodyOnTheVolumeSideOnly", [](Scene& s) { s.f.Body(s.volume, true); },
       {{0, none, "E"}, {0, none, "S"}, {5, none, "X"}}},
      {"DynamicBodyWithoutGravity",
       [](Scene& s) { s.f.Body(s.actor, false)->useGravity = false; },
       {{0, none, "E"}, {0, none, "S"}}},
      {"IgnoredLayerPair",
       [](Scene& s) {
         KinematicActor(s);
         // Both objects go on this one layer because the ignored pair is Projectile with itself;
         // ProjectSettingsLayers below checks that setting. A failed assertion leaves only this
         // lambda, so the steps would still run.
         int p = LayerMask::NameToLayer("Projectile");
         ASSERT_GE(p, 0);
         s.actor->SetLayer(p);
         s.volume->SetLayer(p);
       },
       {{0, none, ""}, {0, none, ""}}},
      {"TwoCollidersOnOneActor",
       [](Scene& s) {
         KinematicActor(s);
         // A second collider on the same object and the same body. Reports are counted per
         // collider, so entering gives "EE" and leaving gives "XX", not one letter for the actor.
         s.actor->AddComponent<SphereCollider>()->radius = 0.4f;
       },
       {{0, none, "EE"}, {0, none, "SS"}, {5, none, "XX"}}},
      {"DisabledInsideGivesNoExit", KinematicActor,
       {{0, none, "E"},
        {0, [](Scene& s) { s.actor->GetComponent<BoxCollider>()->SetEnabled(false); }, ""},
        {5, none, ""},
        {0, [](Scene& s) { s.actor->GetComponent<BoxCollider>()->SetEnabled(true); }, "E"}}},
      {"DeactivatedInsideGivesNoExit", KinematicActor,
       {{0, none, "E"}, {0, [](Scene& s) { s.actor->SetActive(false); }, ""}, {0, none, ""}}},
      {"DestroyedInsideGivesNoExit", KinematicActor,
       // Destroy waits for the end of the frame, after that frame's step.
       {{0, none, "E"}, {0, [](Scene& s) { Destroy(s.actor); }, "S"}, {0, none, ""}, {0, none, ""}}},
      {"VolumeDisabledWhileOccupied", KinematicActor,
       {{0, none, "E"}, {0, [](Scene& s) { s.volume->GetComponent<BoxCollider>()->SetEnabled(false); }, ""}}},
  };
}

class TriggerReports : public ::testing::TestWithParam<TriggerCase> {};

// For each step the actor is moved, then the action runs, then physics steps once, and the letters
// of that step are compared whole. A missing, extra or misplaced report therefore fails at the
// step where it happens.
TEST_P(TriggerReports, ReportsPerStep) {
  PhysicsFixture f;
  const TriggerCase& c = GetParam();
  // The actor starts 5 units from the volume. That is more than both box sizes added together, 2 +
  // 1, so the boxes are apart at -5 and 5 and overlap at 0 and 0.5.
  Scene s{f, f.Make("Volume", {0, 0, 0}), f.Make("Actor", {-5, 0, 0}), nullptr};
  f.Box(s.volume, {2, 2, 2}, true);
  s.log = s.volume->AddComponent<TriggerLog>();
  f.Box(s.actor, {1, 1, 1});
  // Runs once both objects have their boxes and the log is attached, and before the first step, so
  // a body or layer chosen here already counts in step 0.
  if (c.setup) c.setup(s);
  // Turns false once the actor is destroyed, which the raw pointer in the scene can't show. Later
  // steps of the destroy case then skip the move.
  Ref<SceneObject> actor(s.actor);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& st = c.steps[i];
    if (actor) actor->transform().SetPosition({st.actorX, 0, 0});
    if (st.action) st.action(s);
    f.StepPhysics();
    EXPECT_EQ(s.log->Take(), st.expect) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerReports, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The actor has a body but no collider, and its child Hand has a collider but no body. One overlap
// must reach three listeners: the volume, the hand, and the actor through its body.
TEST(TriggerDispatch, BothObjectsAndTheBodyOfAChildColliderHearTheReport) {
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  f.Box(volume, {2, 2, 2}, true);
  auto* volumeLog = volume->AddComponent<TriggerLog>();
  SceneObject* actor = f.Make("Actor", {0, 0, 0});
  f.Body(actor, true);
  auto* actorLog = actor->AddComponent<TriggerLog>();
  SceneObject* hand = f.tw.world.CreateObject("Hand", &actor->transform());
  f.Box(hand, {0.5f, 0.5f, 0.5f});
  auto* handLog = hand->AddComponent<TriggerLog>();

  f.StepPhysics();
  EXPECT_EQ(volumeLog->Take(), "E");
  // The name is that of the object holding the collider, not of the parent that holds the body.
  EXPECT_EQ(volumeLog->others, std::vector<std::string>{"Hand"});
  EXPECT_EQ(handLog->Take(), "E");
  EXPECT_EQ(actorLog->Take(), "E");
  EXPECT_EQ(actorLog->others, std::vector<std::string>{"Volume"});
}

TEST(TriggerDispatch, AReportMayDestroyTheOtherSide) {
  // A collectible picked up in its Enter: the second report of the pair must not reach it.
  class Eater : public Behaviour {
   public:
    // Takes effect inside the callback, while the pair is still being reported, unlike Destroy,
    // which waits for the end of the frame.
    void OnTriggerEnter(Collider& c) override { DestroyImmediate(&c.sceneObject()); }
  };
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  f.Box(volume, {2, 2, 2}, true);
  volume->AddComponent<Eater>();
  SceneObject* actor = f.Make("Actor", {0, 0, 0});
  f.Box(actor, {1, 1, 1});
  f.Body(actor, true);
  // Gives the actor a listener of its own, so there is a second report to hold back. The pointer
  // must not be read after the step, because the component goes with the actor.
  auto* log = actor->AddComponent<TriggerLog>();
  (void)log;
  Ref<SceneObject> ref(actor);
  f.StepPhysics();
  EXPECT_FALSE(ref);
  // Has no expectation of its own: the world must get through another step after losing one side
  // of an overlapping pair.
  f.StepPhysics();
}

// Neither object is given a body here, so the reports can only come from the controller. Two steps
// inside the pad give one Enter and one Stay.
TEST(TriggerDispatch, CharacterBodyCountsAsARigidBody) {
  PhysicsFixture f;
  SceneObject* pad = f.Make("Pad", {0, 0, 0});
  f.Box(pad, {2, 2, 2}, true);
  auto* log = pad->AddComponent<TriggerLog>();
  SceneObject* player = f.Make("Player", {0, 0.5f, 0});
  player->AddComponent<CharacterController>();
  f.StepPhysics(2);
  EXPECT_EQ(log->Take(), "ES");
}

TEST(ProjectSettingsLayers, NamesComeFromTheSettingsAsset) {
  PhysicsFixture f;
  f.tw.world.System<PhysicsWorld>();
  EXPECT_EQ(LayerMask::NameToLayer("Tile"), 6);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(7), "Player");
  int projectile = LayerMask::NameToLayer("Projectile");
  // Projectiles ignore each other but still meet layer 0, so the setting belongs to a pair of
  // layers and not to one layer.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(projectile, projectile));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, projectile));
}

}  // namespace
