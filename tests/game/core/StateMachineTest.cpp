// The state machine: requests are entered by the next step, a delayed change
// exits at once and enters after real time, requests during a change are
// dropped, and states are made on first use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "game/core/StateMachine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Records every enter, update and exit of three dummy states in one global log and compares that
// log with the expected order after a known number of frames. A test requests a state, steps the
// world, then reads the log; SetUp clears it because all tests share it. The frame time is 1/64
// second, which a float holds exactly, so a delay of 0.5 seconds is exactly 32 frames with no
// rounding drift.
constexpr float kFrame = 1.0f / 64;
std::vector<std::string> g_log;

// The letter is a template parameter, so each one gives a distinct type. The machine looks states
// up by type, and one shared class could not stand for three states.
template <char Name>
class Logged : public State {
 public:
  void EnterState() override { g_log.push_back(std::string("enter ") + Name); }
  void UpdateState() override { g_log.push_back(std::string("update ") + Name); }
  void ExitState() override { g_log.push_back(std::string("exit ") + Name); }
};
using StateA = Logged<'A'>;
using StateB = Logged<'B'>;
using StateC = Logged<'C'>;

class StateMachines : public ::testing::Test {
 protected:
  // Must stay the first member: the character below is created during member initialization and
  // needs a world to live in.
  testing_support::TestWorld tw;
  SceneObject* character = SceneObject::Create("Character");
  StateMachine* machine = character->AddComponent<StateMachine>();
  void SetUp() override { g_log.clear(); }
  // Enters A and clears the log.
  void StartInA() {
    machine->ChangeState<StateA>();
    tw.Step(1, kFrame);
    ASSERT_EQ(machine->CurrentState(), machine->GetState<StateA>());
    g_log.clear();
  }
  // Gives the machine a transition with this delay. The machine receives a raw pointer, so the
  // fixture keeps ownership and the object stays alive for the rest of the test.
  void DelayOf(float seconds) {
    auto* t = new StateTransition();
    owned.reset(t);
    t->enterDelay = seconds;
    machine->SetStateTransition(t);
  }
  std::unique_ptr<StateTransition> owned;
};

TEST_F(StateMachines, ARequestIsEnteredByTheNextStepAndUpdatedFromTheOneAfter) {
  machine->ChangeState<StateA>();
  // A request is only noted; there is no current state and no callback until the next step.
  EXPECT_EQ(machine->CurrentState(), nullptr);
  EXPECT_TRUE(g_log.empty());
  tw.Step(1, kFrame);
  EXPECT_EQ(g_log, std::vector<std::string>{"enter A"});
  tw.Step(2, kFrame);
  EXPECT_EQ(g_log, (std::vector<std::string>{"enter A", "update A", "update A"}));
}

TEST_F(StateMachines, ChangeStateAddsAMissingStateOnce) {
  EXPECT_EQ(character->GetComponent<StateB>(), nullptr);
  machine->ChangeState<StateB>();
  // The component exists right after the request, before any step, and later lookups return it
  // instead of adding another.
  StateB* b = character->GetComponent<StateB>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(machine->GetState<StateB>(), b);
  EXPECT_EQ(character->GetComponents<StateB>().size(), 1u);
}

TEST_F(StateMachines, AStateDestroyedAfterUseIsFoundAgainOrMadeAfresh) {
  StateB* first = machine->GetState<StateB>();
  StateB* second = character->AddComponent<StateB>();
  // The lookup above had already returned this component, so the next one must drop it and search
  // the character again. It finds the second, and when that is gone too it adds a new one.
  DestroyImmediate(first);
  EXPECT_EQ(machine->GetState<StateB>(), second);
  DestroyImmediate(second);
  StateB* fresh = machine->GetState<StateB>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh, character->GetComponent<StateB>());
}

TEST_F(StateMachines, WithoutATransitionAssetItMakesItsOwnAndChangesAtOnce) {
  StartInA();
  EXPECT_FLOAT_EQ(machine->GetStateTransition()->enterDelay, 0);
  machine->ChangeState<StateB>();
  tw.Step(1, kFrame);
  // With a delay of 0 the exit and the entry happen in the same step, and the new state gets no
  // update in it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit A", "enter B"}));
}

TEST_F(StateMachines, AskingForTheCurrentStateDoesNothing) {
  StartInA();
  machine->ChangeState<StateA>();
  tw.Step(1, kFrame);
  // A is neither exited nor entered again; it just gets its normal update.
  EXPECT_EQ(g_log, std::vector<std::string>{"update A"});
}

TEST_F(StateMachines, TheLastRequestOfAFrameWins) {
  StartInA();
  machine->ChangeState<StateB>();
  machine->ChangeState<StateC>();
  tw.Step(1, kFrame);
  // B was replaced before the step, so it never appears in the log.
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit A", "enter C"}));
}

TEST_F(StateMachines, ARequestForNoneDoesNotCancelAPendingOne) {
  StartInA();
  machine->ChangeState<StateB>();
  machine->SetCurrentState(nullptr);
  tw.Step(1, kFrame);
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit A", "enter B"}));
}

TEST_F(StateMachines, ADelayedChangeExitsAtOnceAndEntersAfterRealTimeWithNoUpdatesBetween) {
  StartInA();
  DelayOf(0.5f);
  machine->ChangeState<StateB>();
  // Game time stands still from here, so only a wait measured in real time can finish.
  Time::SetTimeScale(0);
  tw.Step(1, kFrame);
  EXPECT_EQ(g_log, std::vector<std::string>{"exit A"});
  // The wait began in the previous step. After 31 frames, 31/64 = 0.484 seconds have passed, which
  // is still short of 0.5; the next frame makes it 32/64 and B is entered.
  tw.Step(31, kFrame);
  EXPECT_EQ(g_log, std::vector<std::string>{"exit A"});
  tw.Step(1, kFrame);
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit A", "enter B"}));
  tw.Step(1, kFrame);
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit A", "enter B", "update B"}));
}

TEST_F(StateMachines, RequestsDuringAChangeAreDropped) {
  StartInA();
  DelayOf(0.5f);
  machine->ChangeState<StateB>();
  tw.Step(1, kFrame);
  machine->ChangeState<StateC>();
  // 40 frames are 0.625 seconds, enough for the delay to end. C would show up in the log by now if
  // its request had been queued rather than dropped.
  tw.Step(40, kFrame);
  EXPECT_EQ(machine->CurrentState(), machine->GetState<StateB>());
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "enter C"), 0);
}

TEST_F(StateMachines, TheFirstStateIsNeverDelayed) {
  DelayOf(0.5f);
  machine->ChangeState<StateA>();
  tw.Step(1, kFrame);
  // There is nothing to exit, so A is entered in the first step although a delay is set.
  EXPECT_EQ(g_log, std::vector<std::string>{"enter A"});
}

TEST_F(StateMachines, ADelayedEntryStillHappensWhenTheMachineIsDestroyedMeanwhile) {
  StartInA();
  DelayOf(0.5f);
  machine->ChangeState<StateB>();
  tw.Step(1, kFrame);
  // Only the machine component goes; the character and its states live on, and the pending entry
  // still completes without it.
  DestroyImmediate(machine);
  tw.Step(40, kFrame);
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit A", "enter B"}));
}

TEST_F(StateMachines, AStateDestroyedDuringTheDelayIsNotEntered) {
  StartInA();
  DelayOf(0.5f);
  machine->ChangeState<StateB>();
  tw.Step(1, kFrame);
  // The request already created B, so this lookup returns the very state the machine is waiting to
  // enter.
  DestroyImmediate(machine->GetState<StateB>());
  tw.Step(40, kFrame);
  EXPECT_EQ(g_log, std::vector<std::string>{"exit A"});
  EXPECT_EQ(machine->CurrentState(), nullptr);
  // The change must end even though nothing was entered, leaving the machine with no state but not
  // stuck in a transition.
  EXPECT_FALSE(machine->_inTransition);
}

}  // namespace
