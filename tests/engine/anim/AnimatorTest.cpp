// The animator: transitions on triggers, bools, floats and exit time; clip
// events called by name at a rate set by the speed parameter; state
// behaviours told of entry and exit; override controllers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/Reflect.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/Time.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using namespace engine;

namespace {

// A power of two, so whole numbers of frames add up without rounding error: 32 frames are exactly
// 0.5 seconds. The tests that look at the frame on either side of a clip's end or an event depend
// on this.
constexpr float kFrame = 1.0f / 64;

// Receives clip events by name.
class ShotCounter : public Behaviour {
 public:
  int shots = 0;
  std::vector<int> fx;
  void OnShootEvent() { ++shots; }
  void PlayFX(int index) { fx.push_back(index); }
};

// Logs entry and exit of the state it is attached to.
class LogStateBehaviour : public StateMachineBehaviour {
 public:
  // Both statics are shared by all instances, because the animators create the behaviours from the
  // controller and the tests hold no pointer to them. SetUp clears the log but leaves the count
  // running, so a test must compare counts and not expect a fixed number.
  static inline std::vector<std::string> log;
  static inline int made = 0;
  std::string label = "state";
  LogStateBehaviour() { ++made; }
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
    log.push_back(a.sceneObject().name() + " enter " + s.name + " " + label);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override {
    log.push_back(a.sceneObject().name() + " exit " + s.name + " " + label);
  }
};

// The method names given here must match the "function" strings in the controller text below,
// since clip events find their receiver by name.
static TypeRegistration<ShotCounter> counterRegistration("ShotCounter", [](auto& t) {
  t.template Base<Behaviour>();
  t.Method("OnShootEvent", &ShotCounter::OnShootEvent);
  t.Method("PlayFX", &ShotCounter::PlayFX);
});

// Lets the controller text create this behaviour by its type name and fill in its label, which is
// how "swing" gets into the log.
static TypeRegistration<LogStateBehaviour> logRegistration("LogStateBehaviour", [](auto& t) {
  t.template Base<StateMachineBehaviour>();
  t.Field("label", &LogStateBehaviour::label);
});

// Shared by the tests below, which rely on its numbers. Shoot is a 0.5 second loop with an event
// at 0.25, so it fires twice a second at rate 1. Attack lasts 1 second with an event halfway. Walk
// returns to Idle only when both of its conditions hold: Speed under 0.5 and Run off.
const char* kCharacter = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Run", "type": "Bool"},
                 {"name": "Speed", "type": "Float"}, {"name": "Dead", "type": "Trigger"},
                 {"name": "Fire Rate", "type": "Float", "default": 1}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
            {"name": "Jump", "length": 0.5},
            {"name": "Shoot", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "OnShootEvent"}]},
            {"name": "Attack", "length": 1, "events": [{"time": 0.5, "function": "PlayFX", "parameter": 2}]},
            {"name": "Die", "length": 1}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [
        {"to": "Jump", "conditions": [{"parameter": "Go", "mode": "If"}]},
        {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
        {"to": "Walk", "conditions": [{"parameter": "Run", "mode": "If"}]}]},
    {"name": "Walk", "clip": "Walk", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5},
                                      {"parameter": "Run", "mode": "IfNot"}]}]},
    {"name": "Jump", "clip": "Jump", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Shoot", "clip": "Shoot", "speedParameter": "Fire Rate"},
    {"name": "Attack", "clip": "Attack", "behaviours": [{"type": "LogStateBehaviour", "label": "swing"}],
     "transitions": [{"to": "Idle", "hasExitTime": true}]},
    {"name": "Dead", "clip": "Die"}
  ],
  "anyStateTransitions": [{"to": "Dead", "conditions": [{"parameter": "Dead", "mode": "If"}]}]
})";

class Animating : public ::testing::Test, public AnimFixture {
 protected:
  Animator* animator = nullptr;
  ShotCounter* counter = nullptr;
  // The controller file has to be written before Make loads it.
  void SetUp() override {
    Controller("Character", kCharacter);
    LogStateBehaviour::log.clear();
    animator = Make("Hero");
    counter = animator->sceneObject().AddComponent<ShotCounter>();
  }
  // The message reads errors[0] only when the expectation fails, so an empty list is never
  // indexed.
  Animator* Make(const std::string& name) {
    auto* a = SceneObject::Create(name)->AddComponent<Animator>();
    LoadErrors errors;
    a->SetRuntimeAnimatorController(AnimatorControllerLibrary::Load("Character", &errors));
    EXPECT_TRUE(errors.empty()) << errors[0].ToString();
    return a;
  }
  // Steps whole frames, rounded to the nearest: 0.5 seconds gives 32 frames, and 1.1 gives 70, as
  // 70.4 is rounded down.
  void Seconds(float s) { tw.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST_F(Animating, StartsInTheDefaultState) {
  tw.Step(1, kFrame);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

// The start state is set before the first step, as that is when the animator enters its first
// state.
TEST_F(Animating, StartsInItsStartStateWhenOneIsSet) {
  animator->startState = "Dead";
  tw.Step(1, kFrame);
  EXPECT_EQ(animator->currentStateName(), "Dead");
}

// Two steps but one warning: the bad name is reported once and not again on the next frame.
TEST_F(Animating, AnUnknownStartStateIsReportedAndTheDefaultUsed) {
  LogCapture log;
  animator->startState = "Dance";
  tw.Step(2, kFrame);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Dance'"));
}

struct TransitionCase {
  std::string name;
  std::function<void(Animator&)> set;
  std::string expected;
};

class Transitions : public Animating, public ::testing::WithParamInterface<TransitionCase> {};

// The first step brings the animator into Idle, so the change made by the case is judged from
// there on the second step.
TEST_P(Transitions, LeadWhereTheirConditionsHold) {
  tw.Step(1, kFrame);
  GetParam().set(*animator);
  tw.Step(1, kFrame);
  EXPECT_EQ(animator->currentStateName(), GetParam().expected);
}

// A Speed of exactly 0.5 must not pass "Greater" 0.5. In the last case both triggers are set while
// in Idle, and the any-state transition to Dead must win over Idle's own transition to Jump.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Transitions,
    ::testing::Values(TransitionCase{"Trigger", [](Animator& a) { a.SetTrigger("Go"); }, "Jump"},
                      TransitionCase{"Bool", [](Animator& a) { a.SetBool("Run", true); }, "Walk"},
                      TransitionCase{"FloatAbove", [](Animator& a) { a.SetFloat("Speed", 0.8f); }, "Walk"},
                      TransitionCase{"FloatAtThresholdIsNotAbove", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
                      TransitionCase{"ResetTrigger", [](Animator& a) { a.SetTrigger("Go"); a.ResetTrigger("Go"); }, "Idle"},
                      TransitionCase{"AnyState", [](Animator& a) { a.SetTrigger("Dead"); }, "Dead"},
                      TransitionCase{"AnyStateFirst", [](Animator& a) { a.SetTrigger("Go"); a.SetTrigger("Dead"); }, "Dead"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Animating, ExitTimeLeavesAfterTheClipHasPlayedAndATriggerIsSpent) {
  tw.Step(1, kFrame);
  animator->SetTrigger("Go");
  tw.Step(1, kFrame);
  ASSERT_EQ(animator->currentStateName(), "Jump");
  // The trigger is read back through GetBool; false shows that the transition used it up.
  EXPECT_FALSE(animator->GetBool("Go"));
  // This is 31 frames, which with the entry frame makes 32, the full 0.5 seconds of Jump. The
  // state is still held at that point and left on the next step.
  Seconds(0.5f - kFrame);  // the entry step already played one frame of the clip
  EXPECT_EQ(animator->currentStateName(), "Jump");
  tw.Step(1, kFrame);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Had the trigger stayed set, Idle would have gone to Jump again during this half second.
  Seconds(0.5f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Animating, ATriggerWaitsUntilATransitionUsesIt) {
  animator->SetBool("Run", true);
  tw.Step(2, kFrame);
  ASSERT_EQ(animator->currentStateName(), "Walk");
  // Walk has no transition that tests Go, so the trigger stays set while the animator remains
  // there.
  animator->SetTrigger("Go");
  tw.Step(2, kFrame);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  animator->SetBool("Run", false);
  tw.Step(2, kFrame);  // Walk → Idle, then Idle → Jump on the waiting trigger
  EXPECT_EQ(animator->currentStateName(), "Jump");
}

struct RateCase {
  float fireRate;
  int shotsInTwoSeconds;
};

class EventRate : public Animating, public ::testing::WithParamInterface<RateCase> {};

// The clip runs at the rate given by the parameter. At rate 2, two seconds play 4 seconds of clip,
// which is 8 laps of 0.5 with one shot each. At rate 0 the clip does not move and nothing fires.
TEST_P(EventRate, FollowsTheSpeedParameter) {
  animator->Play("Shoot");
  animator->SetFloat("Fire Rate", GetParam().fireRate);
  Seconds(2);
  EXPECT_EQ(counter->shots, GetParam().shotsInTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(Rates, EventRate,
                         ::testing::Values(RateCase{1, 4}, RateCase{2, 8}, RateCase{0.5f, 2}, RateCase{0, 0}),
                         [](const auto& info) { return "FireRate" + CaseName(info.param.fireRate); });

TEST_F(Animating, AStepLongerThanALapFiresEveryLapsEvents) {
  animator->Play("Shoot");
  animator->SetFloat("Fire Rate", 4);  // 8 laps a second
  // One step of 0.25 seconds at rate 4 covers 1 second of clip, or two laps, and the event of both
  // laps must fire within that single step.
  tw.Step(1, 0.25f);
  EXPECT_EQ(counter->shots, 2);
}

TEST_F(Animating, EventsCallTheirReceiverByNameWithTheParameterOnEveryComponent) {
  auto* second = animator->sceneObject().AddComponent<ShotCounter>();
  animator->Play("Attack");
  // 32 frames bring the clip to exactly 0.5, the time of the event. It has not fired yet, because
  // a step leaves out the events at its very end; the next step picks it up.
  Seconds(0.5f);
  EXPECT_TRUE(counter->fx.empty());
  tw.Step(1, kFrame);
  EXPECT_EQ(counter->fx, std::vector<int>{2});
  EXPECT_EQ(second->fx, std::vector<int>{2});
}

TEST_F(Animating, StateBehavioursAreToldOfEntryAndExit) {
  animator->Play("Attack");
  // No step has run yet, so Play itself must enter the state and tell its behaviours.
  EXPECT_EQ(LogStateBehaviour::log, std::vector<std::string>{"Hero enter Attack swing"});
  // 70 frames are a little over 1.09 seconds, enough to pass the end of the 1 second clip. The
  // transition gives no exit time of its own.
  Seconds(1.1f);
  EXPECT_EQ(LogStateBehaviour::log, (std::vector<std::string>{"Hero enter Attack swing", "Hero exit Attack swing"}));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Animating, EachAnimatorHasItsOwnBehaviours) {
  // Taken after SetUp has made the first animator, so the difference counts only what the second
  // one creates.
  const int before = LogStateBehaviour::made;
  Animator* other = Make("Villain");
  animator->Play("Attack");
  other->Play("Attack");
  EXPECT_EQ(LogStateBehaviour::made - before, 1);  // the new animator's copy
  EXPECT_EQ(LogStateBehaviour::log, (std::vector<std::string>{"Hero enter Attack swing", "Villain enter Attack swing"}));
}

TEST_F(Animating, ADisabledAnimatorStandsStill) {
  animator->Play("Shoot");
  animator->SetEnabled(false);
  Seconds(1);
  EXPECT_EQ(counter->shots, 0);
  animator->SetEnabled(true);
  // Two shots are what one second gives at rate 1. Four would mean that the disabled second had
  // been caught up.
  Seconds(1);
  EXPECT_EQ(counter->shots, 2);
}

TEST_F(Animating, AnOverrideControllerReplacesAClipByNameAndKeepsTheState) {
  // Attack is entered before the controller is swapped, so the test shows that the swap neither
  // restarts in Idle nor leaves the state.
  animator->Play("Attack");
  auto over = std::make_shared<AnimatorOverrideController>(animator->runtimeAnimatorController());
  auto longer = std::make_shared<AnimationClip>();
  longer->name = "Attack2";
  longer->length = 2;
  longer->events.push_back({1.5f, "PlayFX", MethodArg(7)});
  EXPECT_TRUE(over->SetClip("Attack", longer));
  // A name that the base controller has no clip for is refused.
  EXPECT_FALSE(over->SetClip("NoSuchClip", longer));
  animator->SetRuntimeAnimatorController(over);
  EXPECT_EQ(animator->currentStateName(), "Attack");
  Seconds(1.25f);
  EXPECT_EQ(animator->currentStateName(), "Attack");  // the original clip would have ended
  // Now at 1.75 seconds, past the new event at 1.5. Only 7 is recorded; the original clip would
  // have sent 2 at 0.5. Another half second reaches 2.25, beyond the new length of 2, and the
  // state is left.
  Seconds(0.5f);
  EXPECT_EQ(counter->fx, std::vector<int>{7});
  Seconds(0.5f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Animating, AnUnknownParameterIsReportedOnceAndIgnored) {
  LogCapture capture;
  animator->SetFloat("Sped", 1);
  animator->SetFloat("Sped", 2);
  // Counted before GetFloat is called, so this covers the two SetFloat calls alone.
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(animator->GetFloat("Sped"), 0);
}

}  // namespace
