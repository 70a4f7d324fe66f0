// Step interactions speed up while the actor stays; timer interactions fire
// after a fixed time and repeat or end.
#include "tests/game/arcade/InteractionFixture.h"

#include "engine/data/Reflect.h"
#include "game/arcade/StepInteractionController.h"
#include "game/arcade/TimerInteractionController.h"

using namespace engine;

namespace {

class CountingStep : public StepInteractionController {
 public:
  // Times rather than a count, so that the gaps between steps can be compared.
  std::vector<float> stepTimes;
  bool allowed = true;
  bool CanStepInteraction() override { return allowed; }
  void OnStepInteraction() override { stepTimes.push_back(static_cast<float>(World::Current().time().time)); }
};

class CountingTimer : public TimerInteractionController {
 public:
  std::vector<float> timeouts;
  void OnTimeout() override { timeouts.push_back(static_cast<float>(World::Current().time().time)); }
};

// Registers the test's type on top of its base. The per-actor test gets a second CountingTimer
// made at run time and expects the base's settings on it.
static TypeRegistration<CountingTimer> timerType("TestCountingTimer", [](auto& t) {
  t.template Base<TimerInteractionController>();
});

class StepTimer : public arcade_test::InteractionTest {
 protected:
  template <class C>
  C* Use() {
    // Replaces the fixture's controller, which must not be used after this. The trigger has to be
    // pointed at the new one before an actor enters, or it would still refer to the destroyed one.
    DestroyImmediate(controller);
    auto* c = volume->AddComponent<C>();
    trigger->controller = c;
    return c;
  }
  float enteredAt = 0;
  void EnterNow(InteractionActor* a) {
    Enter(a);
    // Read once Enter has returned, so the delays in the tests count from that moment.
    enteredAt = static_cast<float>(tw.world.time().time);
  }
};

TEST_F(StepTimer, StepsComeFasterUntilOneFiresEveryFrame) {
  auto* step = Use<CountingStep>();
  InteractionActor* actor = MakeActor("A");
  EnterNow(actor);
  Frames(200);  // four seconds
  ASSERT_GE(step->stepTimes.size(), 10u);
  float first = step->stepTimes[0] - enteredAt;
  EXPECT_GT(first, 0.5f);
  EXPECT_LT(first, 0.7f);
  // Starts at 2 because comparing two gaps takes three times. The small margin absorbs float
  // rounding when gaps are equal.
  for (std::size_t i = 2; i < step->stepTimes.size(); ++i) {
    float gap = step->stepTimes[i] - step->stepTimes[i - 1];
    EXPECT_LE(gap, step->stepTimes[i - 1] - step->stepTimes[i - 2] + 1e-4f) << "step " << i;
  }
  // From about 2.6 s a step fires on every frame.
  int everyFrameFrom = -1;
  // Finds the first gap of a single frame. The limit of 1.5 frames, 0.03 s, lies between one frame
  // of 0.02 s and two of 0.04 s, so rounding cannot tip the result.
  for (std::size_t i = 1; i < step->stepTimes.size(); ++i)
    if (step->stepTimes[i] - step->stepTimes[i - 1] < kFrame * 1.5f) {
      everyFrameFrom = static_cast<int>(i);
      break;
    }
  ASSERT_GE(everyFrameFrom, 0);
  EXPECT_NEAR(step->stepTimes[everyFrameFrom] - enteredAt, 2.6f, 0.25f);
}

TEST_F(StepTimer, ARefusedStepFreezesTheRampAndTheTimer) {
  auto* step = Use<CountingStep>();
  InteractionActor* actor = MakeActor("A");
  EnterNow(actor);
  // 0.4 s, less than the wait for the first step, so the ramp is under way when the refusal
  // begins.
  Frames(20);
  step->allowed = false;
  float timeout = step->timeout, timer = step->timer;
  Frames(50);
  EXPECT_EQ(step->timeout, timeout);
  EXPECT_EQ(step->timer, timer);
  step->allowed = true;
  Frames();
  // The timeout value grows while the steps come faster, so a larger value shows that the ramp is
  // running again.
  EXPECT_GT(step->timeout, timeout);
}

TEST_F(StepTimer, LeavingResetsTheRampToTheMinimum) {
  auto* step = Use<CountingStep>();
  InteractionActor* actor = MakeActor("A");
  EnterNow(actor);
  // Two seconds, enough to move the ramp well away from its minimum before the actor leaves.
  Frames(100);
  Leave(actor);
  Frames(3);
  EXPECT_FLOAT_EQ(step->timeout, step->minTimeout);
  EXPECT_FLOAT_EQ(step->CurrentStepPercent(), 0.0f);
}

TEST_F(StepTimer, ATimerWithoutRepeatsFiresOnceThenEnds) {
  auto* timer = Use<CountingTimer>();
  timer->repeats = false;
  InteractionActor* actor = MakeActor("A");
  EnterNow(actor);
  // Three seconds, long enough for a timer that repeats to fire again and fail the count.
  Frames(150);
  ASSERT_EQ(timer->timeouts.size(), 1u);
  // The timeout is left at its default of 1 s. The window runs from 1.00 to 1.08 s, as the timer
  // can fire only on a frame.
  EXPECT_NEAR(timer->timeouts[0] - enteredAt, 1.0f + 2 * kFrame, 2 * kFrame);
  EXPECT_EQ(timer->interactionState, InteractionState::None);
}

TEST_F(StepTimer, ARepeatingTimerFiresEveryTimeoutWhileTheActorStays) {
  auto* timer = Use<CountingTimer>();
  timer->timeout = 0.5f;
  InteractionActor* actor = MakeActor("A");
  EnterNow(actor);
  Frames(160);  // 3.2 s
  // 3.2 s would hold six timeouts of 0.5 s; asking for five leaves room for frames lost at the
  // start and between rounds.
  ASSERT_GE(timer->timeouts.size(), 5u);
  for (std::size_t i = 1; i < timer->timeouts.size(); ++i)
    EXPECT_NEAR(timer->timeouts[i] - timer->timeouts[i - 1], 0.5f, 1.5f * kFrame);
  EXPECT_EQ(timer->interactionState, InteractionState::Interacting);
}

TEST_F(StepTimer, PerActorTimerInstancesTakeTheDesignerSettings) {
  auto* timer = Use<CountingTimer>();
  timer->allowMultiple = true;
  // Both settings differ from the defaults, 1 s and repeating, so an instance that kept its
  // defaults would fail.
  timer->timeout = 0.25f;
  timer->repeats = false;
  InteractionActor* actor = MakeActor("A");
  EnterNow(actor);
  // 0.04 s is well short of the 0.25 s timeout, so the instance has not ended when it is looked
  // at.
  Frames(2);
  ASSERT_EQ(timer->instances().size(), 1u);
  auto* instance = static_cast<CountingTimer*>(timer->instances()[0].second.get());
  EXPECT_FLOAT_EQ(instance->timeout, 0.25f);
  EXPECT_FALSE(instance->repeats);
}

}  // namespace
