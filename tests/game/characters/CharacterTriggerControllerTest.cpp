// Character sensors: repeated enter reports while a body stays, exits when
// it leaves or is hidden, silence when it is destroyed, only bodies
// reported, and the radius of spheres and capsules.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterTriggerController.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Sensors are placed so that their shapes overlap or stay apart, the world is stepped, and what
// they report and list is compared. One Detect sphere of radius 2 at the origin serves most tests;
// its listener adds E or X to reports for each enter or exit and keeps the events in heard. Sensor
// and Body build further spheres, and PhysicsSteps moves time on. Reports come out of stepping, so
// a test changes the scene first and steps afterwards. The last suite leaves this fixture aside
// and checks the radius on different collider shapes.
class Sensors : public ::testing::Test {
 public:
  testing_support::TestWorld tw;
  // Members are initialised in the order they are declared, so tw has to stay above this line: the
  // initialiser already creates a scene object.
  CharacterTriggerController* sensor = Sensor("Detect", CharacterTriggerType::Detect, Vector3::zero(), 2);
  std::string reports;
  std::vector<CharacterTriggerEventArgs> heard;

  void SetUp() override {
    sensor->OnTrigger.Add([this](Object* sender, const CharacterTriggerEventArgs& e) {
      EXPECT_EQ(sender, sensor);
      reports += e.eventType == TriggerEventType::Enter ? 'E' : 'X';
      heard.push_back(e);
    });
  }
  // A trigger sphere with a sensor of `type` on a kinematic body.
  CharacterTriggerController* Sensor(const char* name, CharacterTriggerType type, Vector3 at, float radius) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(at);
    // A kinematic body isn't moved by gravity, so each sphere stays exactly where the test puts
    // it.
    o->AddComponent<Rigidbody>()->isKinematic = true;
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = true;
    // The shape's new radius takes effect when the collider joins again.
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);
    auto* s = o->AddComponent<CharacterTriggerController>();
    s->triggerType = type;
    return s;
  }
  // With a radius of 0.5, a body touches the main sensor while their centres are less than 2.5
  // apart; the default position lies well inside.
  CharacterTriggerController* Body(Vector3 at = Vector3::zero()) {
    return Sensor("Body", CharacterTriggerType::Body, at, 0.5f);
  }
  void PhysicsSteps(int n) {
    // Each world step lasts exactly one fixed step, so n calls give n physics steps and the number
    // of letters in reports can be compared with n.
    for (int i = 0; i < n; ++i) tw.world.Step(tw.world.time().fixedDeltaTime);
  }
};

TEST_F(Sensors, ABodyStayingThreeStepsIsReportedThreeTimesAndListedOnce) {
  CharacterTriggerController* body = Body();
  PhysicsSteps(3);
  EXPECT_EQ(reports, "EEE");
  // Asserted before others[0] and heard[0] are read. The three reports still leave a single entry,
  // so a staying body isn't listed again.
  ASSERT_EQ(sensor->others.size(), 1u);
  EXPECT_EQ(sensor->others[0], body->collider);
  EXPECT_EQ(heard[0].triggerType, CharacterTriggerType::Detect);
  EXPECT_EQ(heard[0].other, body->collider);
  EXPECT_EQ(sensor->trigger, body);
}

TEST_F(Sensors, ABodyLeavingIsReportedOnceAndRemoved) {
  CharacterTriggerController* body = Body();
  PhysicsSteps(1);
  // 10 units is well past the reach of 2.5. Three more steps follow to show that the exit isn't
  // repeated the way enters are.
  body->transform().SetPosition(Vector3(10, 0, 0));
  PhysicsSteps(3);
  EXPECT_EQ(reports, "EX");
  EXPECT_TRUE(sensor->others.empty());
}

struct Hiding {
  const char* name;
  // Each case brings its own way of hiding the body, and the same test body then runs for all of
  // them.
  std::function<void(CharacterTriggerController& body)> hide;
};
void PrintTo(const Hiding& c, std::ostream* os) { *os << c.name; }

class HiddenBodies : public Sensors, public ::testing::WithParamInterface<Hiding> {};

TEST_P(HiddenBodies, AreReportedAsOneExitInTheNextFrame) {
  // The holder exists for the case that deactivates the parent. It stays at the origin, so the
  // body keeps its place under it.
  SceneObject* holder = SceneObject::Create("Holder");
  CharacterTriggerController* body = Body();
  body->transform().SetParent(&holder->transform());
  PhysicsSteps(1);
  // Drops the enter from the step above, so that only what follows the hiding is compared.
  reports.clear();
  GetParam().hide(*body);
  PhysicsSteps(3);
  EXPECT_EQ(reports, "X");
  EXPECT_TRUE(sensor->others.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenBodies,
    ::testing::Values(Hiding{"OwnObjectDeactivated", [](auto& b) { b.sceneObject().SetActive(false); }},
                      Hiding{"ParentDeactivated", [](auto& b) { b.transform().parent()->sceneObject().SetActive(false); }},
                      Hiding{"ColliderSwitchedOff", [](auto& b) { b.collider->SetEnabled(false); }}),
    testing_support::ByName());

TEST_F(Sensors, ADestroyedBodyIsDroppedWithoutAReport) {
  CharacterTriggerController* body = Body();
  PhysicsSteps(1);
  reports.clear();
  // From here on body points to a destroyed object, so only the sensor may be looked at. Unlike
  // hiding, this removes the entry without an X.
  DestroyImmediate(&body->sceneObject());
  PhysicsSteps(2);
  EXPECT_EQ(reports, "");
  EXPECT_TRUE(sensor->others.empty());
}

struct Intruder {
  const char* name;
  // Receives the fixture because the sensor cases build their objects with its Sensor method.
  std::function<void(Sensors&)> place;
};
void PrintTo(const Intruder& c, std::ostream* os) { *os << c.name; }

class OnlyBodies : public Sensors, public ::testing::WithParamInterface<Intruder> {};

// The intruders sit at the origin, inside the main sphere, so the silence comes from what they are
// and not from distance.
TEST_P(OnlyBodies, AreReported) {
  GetParam().place(*this);
  PhysicsSteps(2);
  EXPECT_EQ(reports, "");
  EXPECT_TRUE(sensor->others.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Others, OnlyBodies,
    ::testing::Values(Intruder{"DetectionSensor", [](Sensors& s) { s.Sensor("D", CharacterTriggerType::Detect, {}, 1); }},
                      Intruder{"RangeSensor", [](Sensors& s) { s.Sensor("R", CharacterTriggerType::Range, {}, 1); }},
                      Intruder{"PlainCollider",
                               [](Sensors&) {
                                 // This object has a collider but no sensor component, unlike the
                                 // other two cases, which carry a sensor of the wrong type.
                                 SceneObject* o = SceneObject::Create("Wall");
                                 o->AddComponent<Rigidbody>()->isKinematic = true;
                                 o->AddComponent<BoxCollider>();
                               }}),
    testing_support::ByName());

TEST_F(Sensors, ABodySensorReportsOtherBodiesAsBody) {
  // At x = 5 this body is out of reach of the main sensor, and the second one, 0.5 away, overlaps
  // it because their radii add up to 1.
  CharacterTriggerController* mine = Body(Vector3(5, 0, 0));
  std::vector<CharacterTriggerType> kinds;
  mine->OnTrigger.Add([&](Object*, const CharacterTriggerEventArgs& e) { kinds.push_back(e.triggerType); });
  Body(Vector3(5.5f, 0, 0));
  // A single step gives a single report; a second step would report the staying body again and
  // make the list longer.
  PhysicsSteps(1);
  EXPECT_EQ(kinds, std::vector<CharacterTriggerType>{CharacterTriggerType::Body});
}

TEST_F(Sensors, WithoutListenersBodiesAreStillListed) {
  // Removes the listener added in SetUp, so the list is shown to be kept up without anyone
  // listening.
  sensor->OnTrigger.Clear();
  Body();
  PhysicsSteps(1);
  EXPECT_EQ(sensor->others.size(), 1u);
}

struct Shape {
  const char* name;
  std::function<Collider*(SceneObject*)> add;
  bool supported;
};
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

class Radii : public ::testing::TestWithParam<Shape> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(Radii, AreReadAndWrittenOnSpheresAndCapsulesOnly) {
  SceneObject* o = SceneObject::Create("Sensor");
  Collider* c = GetParam().add(o);
  // Added after the collider, so the shape is already on the object when the sensor arrives.
  auto* s = o->AddComponent<CharacterTriggerController>();
  LogCapture log;
  s->SetRadius(4);
  if (GetParam().supported) {
    EXPECT_FLOAT_EQ(s->GetRadius(), 4);
    EXPECT_FLOAT_EQ(s->Radius(), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  } else {
    // An unsupported shape reads as 0, and this read logs the second of the two errors counted
    // below.
    EXPECT_FLOAT_EQ(s->GetRadius(), 0);
    const std::string text = std::string("Unsupported collider type: ") + c->kindName();
    EXPECT_EQ(log.Count(LogLevel::Error, text), 2u) << "one for the write, one for the read";
    // The cast holds because Box is the only unsupported case in the table; another unsupported
    // shape would need its own check here.
    EXPECT_EQ(static_cast<BoxCollider*>(c)->size, Vector3::one()) << "nothing changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Radii,
                         ::testing::Values(Shape{"Sphere", [](SceneObject* o) -> Collider* { return o->AddComponent<SphereCollider>(); }, true},
                                           Shape{"Capsule", [](SceneObject* o) -> Collider* { return o->AddComponent<CapsuleCollider>(); }, true},
                                           Shape{"Box", [](SceneObject* o) -> Collider* { return o->AddComponent<BoxCollider>(); }, false}),
                         testing_support::ByName());

}  // namespace
