// The AI character: motors chosen and switched, movement requests passed to
// the current motor, motion read from it, and the state chosen every frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/characters/AICharacterIdleState.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

// Drives an AI character frame by frame and checks which motor is enabled, where its requests go,
// what motion it reports and which state it enters. Characters puts two motors on the root; a test
// then adds a controller with its list of motors, activates the root and steps the world, because
// the current motor is chosen in the first step and not on activation. The test motors remember
// their last call and argument, and their velocity is set by hand. Entered states append their
// letter to g_entered, which is shared by the tests, so SetUp clears it.
std::vector<std::string> g_entered;

// Each letter makes a separate type, which is what lets ChangeState and GetComponent tell the
// states apart.
template <char Name>
class NamedState : public AICharacterBaseState {
 public:
  // Appends one letter per entry, so entering the same state twice would show as a repeated
  // letter.
  void EnterState() override { g_entered.push_back(std::string(1, Name)); }
};
using WalkState = NamedState<'W'>;
using FightState = NamedState<'F'>;

// Asks every frame for the state that fits `fighting`, as the game's characters do.
class ChoosingCharacter : public AICharacterController {
 public:
  bool fighting = false;
  int choices = 0;

 protected:
  // The count goes up on each call, while g_entered grows just when a state is entered. Comparing
  // the two shows that asking for the current state again does not enter it again.
  void NextState() override {
    ++choices;
    if (fighting) ChangeState<FightState>();
    else ChangeState<WalkState>();
  }
};

// Its answer is fixed, so a test can compare the speed of a dead character with the velocity its
// motor still reports.
class DeadCharacter : public AICharacterController {
 public:
  bool IsAlive() const override { return false; }
};

class Characters : public ::testing::Test, protected CharacterFixture {
 protected:
  void SetUp() override {
    g_entered.clear();
    Build();
    // The two motors have different types, so a test can pick one by type as well as by its index
    // in the list.
    first = root->AddComponent<TestMotor>();
    second = root->AddComponent<OtherTestMotor>();
  }
  TestMotor* first = nullptr;
  OtherTestMotor* second = nullptr;
};

TEST_F(Characters, OnlyTheFirstListedMotorRunsOnceTheGameStarts) {
  // This motor sits on the same object but is left out of the list, and it must still be off once
  // the game runs.
  auto* unlisted = root->AddComponent<TestMotorOf<2>>();
  auto* c = AddController({first, second});
  Activate();
  EXPECT_FALSE(first->enabled()) << "all motors start disabled on creation";
  tw.Step();
  EXPECT_EQ(c->CurrentMotor(), first);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());
  EXPECT_FALSE(unlisted->enabled());
}

TEST_F(Characters, SwitchingMotorsLeavesExactlyOneEnabledAndDisableInputNone) {
  auto* c = AddController({first, second});
  Activate();
  tw.Step();
  // The index counts from 0 in the controller's list, so 1 is the second motor.
  c->SetCurrentMotor(1);
  EXPECT_FALSE(first->enabled());
  EXPECT_TRUE(second->enabled());
  EXPECT_EQ(c->CurrentMotor(), second);
  c->SetCurrentMotor<TestMotor>();
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());
  c->DisableInput();
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(c->CurrentMotor(), first) << "a disabled motor stays the current one";
}

TEST_F(Characters, SetCurrentMotorOfAMissingTypeLeavesNoMotor) {
  auto* c = AddController({first});
  Activate();
  tw.Step();
  // No motor of this type exists. Unlike an index out of range, which keeps the current motor,
  // this clears it and disables the one that was running, so the Stop below has nothing to go to
  // and returns false.
  c->SetCurrentMotor<TestMotorOf<7>>();
  EXPECT_EQ(c->CurrentMotor(), nullptr);
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(c->Stop());
}

class MotorIndexOutside : public Characters, public ::testing::WithParamInterface<int> {};

TEST_P(MotorIndexOutside, IsRefusedWithAWarningAndChangesNothing) {
  auto* c = AddController({first, second});
  Activate();
  tw.Step();
  // The capture starts after the setup step, so the warning found below comes from the refused
  // call.
  LogCapture log;
  c->SetCurrentMotor(GetParam());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetCurrentMotor"));
  EXPECT_EQ(c->CurrentMotor(), first);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());
}

// With two motors the valid indices are 0 and 1. The values are one below the range, one just past
// it and one far past it.
INSTANTIATE_TEST_SUITE_P(Indices, MotorIndexOutside, ::testing::Values(-1, 2, 100),
                         [](const auto& info) { return "Index" + testing_support::CaseName(info.param); });

struct Request {
  // Does double duty as the test's name and as the text the motor is expected to record, so it
  // must match the recorded call exactly.
  const char* name;
  std::function<bool(AICharacterController&)> call;
};
// GoogleTest finds this by argument lookup and prints the name for the parameter instead of its
// raw bytes.
void PrintTo(const Request& c, std::ostream* os) { *os << c.name; }

class MovementRequests : public Characters, public ::testing::WithParamInterface<Request> {};

TEST_P(MovementRequests, GoToTheCurrentMotor) {
  auto* c = AddController({first, second});
  Activate();
  tw.Step();
  // Moves away from the default choice, so a request sent to the first listed motor instead of the
  // current one would be noticed.
  c->SetCurrentMotor(1);
  EXPECT_TRUE(GetParam().call(*c));
  EXPECT_EQ(second->lastCall, GetParam().name);
  EXPECT_EQ(first->lastCall, "");
}

TEST_P(MovementRequests, AreRefusedWithoutAnyMotor) {
  // Both motors are still components of the root, but the list is empty. The controller must
  // refuse the request and not look for a motor on the object.
  auto* c = AddController({});
  Activate();
  tw.Step();
  EXPECT_FALSE(GetParam().call(*c));
  EXPECT_EQ(first->lastCall, "");
}

INSTANTIATE_TEST_SUITE_P(
    Each, MovementRequests,
    ::testing::Values(Request{"MovePosition", [](AICharacterController& c) { return c.MovePosition(Vector3(1, 0, 0)); }},
                      Request{"SetDestination", [](AICharacterController& c) { return c.SetDestination(Vector3(1, 0, 0)); }},
                      Request{"Stop", [](AICharacterController& c) { return c.Stop(); }},
                      Request{"LookAt", [](AICharacterController& c) { return c.LookAt(Vector3(1, 0, 0)); }}),
    testing_support::ByName());

TEST_F(Characters, LookAtATargetLooksFromTheModelAndAtNoneWithTheZeroDirection) {
  auto* c = AddController({first});
  model->transform().SetLocalPosition(Vector3(1, 0, 0));
  SceneObject* target = SceneObject::Create("Target");
  target->transform().SetPosition(Vector3(3, 1, 4));
  Activate();
  tw.Step();
  EXPECT_TRUE(c->LookAt(&target->transform()));
  // Target minus model: (3, 1, 4) - (1, 0, 0) = (2, 1, 4). The difference is handed on without
  // being scaled to length 1 or flattened.
  EXPECT_EQ(first->lastArgument, Vector3(2, 1, 4));
  // A null target is still a request the motor accepts, and the cast picks the overload that takes
  // a transform.
  EXPECT_TRUE(c->LookAt(static_cast<Transform*>(nullptr)));
  EXPECT_EQ(first->lastArgument, Vector3::zero());
}

struct Reach {
  const char* name;
  float maxDistance;
  bool reached;
};
void PrintTo(const Reach& c, std::ostream* os) { *os << c.name; }

class Reaching : public Characters, public ::testing::WithParamInterface<Reach> {};

TEST_P(Reaching, MeasuresFromTheRootNotTheModel) {
  auto* c = AddController({first});
  // The model stands on the destination: only the root's distance of 2 counts.
  model->transform().SetLocalPosition(Vector3(0, 0, 2));
  Activate();
  // The world has not been stepped, so the answer has to come from the transform alone, before a
  // motor is chosen.
  EXPECT_EQ(c->HasReached(Vector3(0, 0, 2), GetParam().maxDistance), GetParam().reached);
}

// The limit itself counts as reached: at a distance of 2, a maximum of 1.999 fails and 2.0 passes.
// Measured from the model the distance would be 0 and the first case would pass too.
INSTANTIATE_TEST_SUITE_P(Distances, Reaching,
                         ::testing::Values(Reach{"Short", 1.999f, false}, Reach{"Exact", 2.0f, true},
                                           Reach{"Beyond", 2.5f, true}),
                         testing_support::ByName());

struct Motion {
  const char* name;
  Vector3 velocity;
  bool moving;
};
void PrintTo(const Motion& c, std::ostream* os) { *os << c.name; }

class Moving : public Characters, public ::testing::WithParamInterface<Motion> {};

TEST_P(Moving, NeedsASpeedAboveOneThousandth) {
  auto* c = AddController({first});
  Activate();
  tw.Step();
  first->reported = GetParam().velocity;
  EXPECT_EQ(c->IsMoving(), GetParam().moving);
  EXPECT_EQ(c->Velocity(), GetParam().velocity);
}

// The bound is exclusive: a speed of 0.001 is still and 0.0011 is moving. The cases use different
// axes, so the length of the vector counts and not one component.
INSTANTIATE_TEST_SUITE_P(Speeds, Moving,
                         ::testing::Values(Motion{"Still", Vector3::zero(), false},
                                           Motion{"ExactlyOneThousandth", Vector3(0.001f, 0, 0), false},
                                           Motion{"JustAbove", Vector3(0, 0, 0.0011f), true},
                                           Motion{"Walking", Vector3(3, 0, 4), true}),
                         testing_support::ByName());

TEST_F(Characters, CurrentSpeedIsTheMotorsSpeedWhileAliveAndZeroWhenDead) {
  auto* alive = AddController({first});
  Activate();
  tw.Step();
  first->reported = Vector3(3, 4, 0);
  // The length of (3, 4, 0) is the square root of 9 + 16, which is 5, so vertical motion counts as
  // well.
  EXPECT_FLOAT_EQ(alive->CurrentSpeed(), 5);

  SceneObject* other = SceneObject::Create("Dead");
  other->SetActive(false);
  auto* motor = other->AddComponent<TestMotor>();
  auto* dead = other->AddComponent<DeadCharacter>();
  // This character is built without the fixture, so its motor must be listed by hand before the
  // object wakes.
  dead->motors.emplace_back(motor);
  other->SetActive(true);
  tw.Step();
  motor->reported = Vector3(3, 4, 0);
  EXPECT_FLOAT_EQ(dead->CurrentSpeed(), 0);
  // Death zeroes the speed, while the velocity still comes straight from the motor.
  EXPECT_EQ(dead->Velocity(), Vector3(3, 4, 0));
}

TEST_F(Characters, WithoutMotorsTheCharacterStandsStill) {
  auto* c = AddController({});
  Activate();
  tw.Step();
  EXPECT_EQ(c->CurrentMotor(), nullptr);
  EXPECT_EQ(c->Velocity(), Vector3::zero());
  EXPECT_FALSE(c->IsMoving());
}

TEST_F(Characters, ForwardAndSpeedComeFromTheModelAndMoveSpeed) {
  auto* c = AddController({first});
  model->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Activate();
  // Turning 90 degrees about the y axis takes the forward direction from (0, 0, 1) to (1, 0, 0).
  // The root is not turned, so the result must come from the model.
  EXPECT_EQ(c->Forward(), Vector3(1, 0, 0));
  c->SetSpeed(4);
  EXPECT_FLOAT_EQ(c->moveSpeed, 4);
  EXPECT_FLOAT_EQ(c->Speed(), 4);
}

TEST_F(Characters, AStateMachineIsAddedWhenThereIsNone) {
  auto* c = AddController({first});
  Activate();
  ASSERT_NE(c->stateMachine(), nullptr);
  // The count also rules out a second machine being added beside the first.
  EXPECT_EQ(root->GetComponents<StateMachine>().size(), 1u);
}

TEST_F(Characters, AnAICharacterStartsIdle) {
  auto* c = AddController({first});
  Activate();
  tw.Step();
  ASSERT_NE(root->GetComponent<AICharacterIdleState>(), nullptr);
  EXPECT_EQ(c->stateMachine()->CurrentState(), root->GetComponent<AICharacterIdleState>());
  // The state must lead back to the controller that owns it.
  EXPECT_EQ(c->GetState<AICharacterIdleState>()->Character(), c);
}

TEST_F(Characters, TheStateChosenInTheFirstFrameReplacesIdleAndIsEnteredAlone) {
  auto* c = AddController<ChoosingCharacter>({first});
  Activate();
  tw.Step();
  EXPECT_EQ(g_entered, std::vector<std::string>{"W"});
  EXPECT_NE(root->GetComponent<AICharacterIdleState>(), nullptr) << "the idle state is still made";
  EXPECT_EQ(c->stateMachine()->CurrentState(), root->GetComponent<WalkState>());
}

TEST_F(Characters, TheStateIsChosenEveryFrameAndEnteredOnlyWhenTheAnswerChanges) {
  auto* c = AddController<ChoosingCharacter>({first});
  Activate();
  tw.Step(3);
  // Three frames give three choices but one entry, "W". After the flag flips, three more frames
  // add a single "F".
  EXPECT_EQ(c->choices, 3);
  EXPECT_EQ(g_entered, std::vector<std::string>{"W"});
  c->fighting = true;
  tw.Step(3);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(g_entered, (std::vector<std::string>{"W", "F"}));
  EXPECT_EQ(c->stateMachine()->CurrentState(), root->GetComponent<FightState>());
}

TEST_F(Characters, AnActivePlatformNeedsThePlatformComponent) {
  auto* c = AddController({first});
  SceneObject* platform = SceneObject::Create("Platform");
  Activate();
  // The object is a bare transform without the platform component, so the call must leave the
  // active platform null.
  c->SetActivePlatform(&platform->transform());
  EXPECT_EQ(c->ActivePlatform(), nullptr);
}

}  // namespace
