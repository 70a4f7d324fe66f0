// A state behaviour that throws costs only its own call: the behaviours after
// it on the same state, and the other animators of the frame, still run, and
// the fault is logged once with the animator's path.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/Reflect.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

// A power of two, so frame times add up without rounding: the Swing clip of 0.25 s is exactly 16
// frames.
constexpr float kFrame = 1.0f / 64;

class FaultyStateBehaviour : public StateMachineBehaviour {
 public:
  // Set from the controller's JSON through the registered field; the callback of this name throws
  // and the other two do nothing.
  std::string throwIn;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Fail("OnStateEnter"); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Fail("OnStateUpdate"); }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Fail("OnStateExit"); }

 private:
  void Fail(const char* call) const {
    // Compares the text, not the pointers, because throwIn is a std::string.
    if (throwIn == call) throw std::runtime_error("boom");
  }
};

// Counts the calls of the state it is on, by the animator's object name.
struct Calls {
  int enters = 0, updates = 0, exits = 0;
};
class CountingStateBehaviour : public StateMachineBehaviour {
 public:
  // Static, because the controller creates the behaviours and the test holds no pointer to them.
  // It outlives a single test, so each one has to clear it first.
  static inline std::map<std::string, Calls> calls;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { ++calls[a.sceneObject().name()].enters; }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override { ++calls[a.sceneObject().name()].updates; }
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { ++calls[a.sceneObject().name()].exits; }
};

TypeRegistration<FaultyStateBehaviour> faultyType("FaultyStateBehaviour", [](auto& t) {
  t.template Base<StateMachineBehaviour>();
  t.Field("throwIn", &FaultyStateBehaviour::throwIn);
});
TypeRegistration<CountingStateBehaviour> countingType("CountingStateBehaviour", [](auto& t) {
  t.template Base<StateMachineBehaviour>();
});

// The throwing behaviour stands before the counting one on the same state, so the counter is
// reached only if the exception does not end the round of calls.
std::string ControllerThrowingIn(const std::string& call) {
  return R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Swing", "length": 0.25}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Swing", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Swing", "clip": "Swing",
     "behaviours": [{"type": "FaultyStateBehaviour", "throwIn": ")" +
         call + R"("}, {"type": "CountingStateBehaviour"}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
  ]
})";
}

struct FaultCase {
  const char* call;
};
// GoogleTest finds this by argument-dependent lookup and prints the call's name for a failing case
// instead of raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.call; }

class StateBehaviourFault : public ::testing::TestWithParam<FaultCase>, public AnimFixture {
 protected:
  // Needs the "Swinging" controller to be written first. The check is an EXPECT because ASSERT
  // returns without a value and cannot be used in a function that returns a pointer.
  Animator* Make(const std::string& name) {
    auto* a = SceneObject::Create(name)->AddComponent<Animator>();
    LoadErrors errors;
    a->SetRuntimeAnimatorController(AnimatorControllerLibrary::Load("Swinging", &errors));
    EXPECT_TRUE(errors.empty()) << errors[0].ToString();
    return a;
  }
};

TEST_P(StateBehaviourFault, CostsOnlyItsOwnCallAndIsLoggedOncePerAnimator) {
  Controller("Swinging", ControllerThrowingIn(GetParam().call));
  CountingStateBehaviour::calls.clear();
  LogCapture log;
  Animator* first = Make("First");
  Animator* second = Make("Second");
  // Lets both animators enter Idle before the trigger is set.
  tw.Step(1, kFrame);
  first->SetTrigger("Go");
  second->SetTrigger("Go");
  // 40 frames are 0.625 s, against 0.25 s of swing. The trigger is set only once, so the state is
  // entered and left once.
  tw.Step(40, kFrame);  // into the swing, through it and back

  for (Animator* a : {first, second}) {
    const Calls& counted = CountingStateBehaviour::calls[a->sceneObject().name()];
    // Looking up a name that was never counted yields zeros, so a behaviour that was not reached
    // fails here as 0 instead of 1.
    EXPECT_EQ(counted.enters, 1) << a->sceneObject().name();
    // When OnStateUpdate is the one that throws, this shows that the later updates still take
    // place.
    EXPECT_GT(counted.updates, 3) << a->sceneObject().name();
    EXPECT_EQ(counted.exits, 1) << a->sceneObject().name();
    EXPECT_EQ(a->currentStateName(), "Idle") << a->sceneObject().name();
    // Exactly one line per animator, even though OnStateUpdate throws again on every frame of the
    // swing.
    EXPECT_EQ(log.Count(LogLevel::Error, std::string("Fault in ") + GetParam().call + " of '" + a->sceneObject().name() +
                                             "' (Animator): boom; the game goes on"),
              1u);
  }
  // The total rules out errors with other wording: one for each of the two animators and nothing
  // more.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

INSTANTIATE_TEST_SUITE_P(Calls, StateBehaviourFault,
                         ::testing::Values(FaultCase{"OnStateEnter"}, FaultCase{"OnStateUpdate"}, FaultCase{"OnStateExit"}),
                         [](const auto& info) { return std::string(info.param.call); });

}  // namespace
