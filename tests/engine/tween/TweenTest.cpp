// Single tweens: timing with ease, delay and loops; speed-based durations;
// real time under a paused game; killing; destroyed targets; routines that
// wait for a tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;
using testing_support::EnumName;

using namespace engine;

namespace {

// Binary fractions keep the times exact.
constexpr float kFrame = 1.0f / 64;

// Holds the float that most tests tween, plus helpers to create such a tween and to let time pass.
// The tween reads and writes that float through callbacks, so a test can change it in between and
// see when the tween looks at it.
class Tweening : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  float value = 0;
  // Rounds to whole frames, so 0.5 s is 32 steps of 1/64 s and the value read afterwards belongs
  // to exactly that time.
  void Seconds(float s) { tw.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
  std::shared_ptr<Tweener<float>> ValueTo(float end, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
  }
};

TEST_F(Tweening, UsesOutQuadUnlessToldOtherwiseAndEndsExactlyAtTheEndValue) {
  int completions = 0;
  ValueTo(10, 1)->OnComplete([&] { ++completions; });
  Seconds(0.5f);
  // Out-quad at half time is 1 - 0.5² = 0.75, so 7.5 of 10.
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_EQ(completions, 0);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(value, 10);
  // A second more than needed, to show that completion is not reported again.
  Seconds(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ReadsTheStartValueWhenTheDelayIsOver) {
  auto t = ValueTo(10, 1);
  t->SetDelay(0.5f).SetEase(Ease::Linear);
  Seconds(0.25f);
  value = 4;  // changed during the delay: the tween starts from here
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(value, 4);
  // Half way from 4 to 10 is 7. Reading the start at creation would have given 5.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(value, 7);
}

// Each loop lasts 1 s, so at 1.25 s one is done and the second is a quarter through. Restart is at
// 2.5 again, yoyo runs back from 10 to 7.5, and incremental starts from 10 and reaches 12.5. At 3
// s the third yoyo loop has run forwards, so it ends at 10.
struct LoopCase {
  LoopType type;
  float at;
  float expected;
  int stepsDone;
};

class Loops : public Tweening, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ContinueFromTheRightPlace) {
  const LoopCase& c = GetParam();
  int steps = 0;
  // The step handler counts the last loop too, which is why three loops give 3 steps.
  ValueTo(10, 1)->SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
  Seconds(c.at);
  EXPECT_FLOAT_EQ(value, c.expected);
  EXPECT_EQ(steps, c.stepsDone);
}

INSTANTIATE_TEST_SUITE_P(Types, Loops,
                         ::testing::Values(LoopCase{LoopType::Restart, 1.25f, 2.5f, 1},
                                           LoopCase{LoopType::Yoyo, 1.25f, 7.5f, 1},
                                           LoopCase{LoopType::Incremental, 1.25f, 12.5f, 1},
                                           LoopCase{LoopType::Yoyo, 3.0f, 10.0f, 3},
                                           LoopCase{LoopType::Incremental, 3.0f, 30.0f, 3}),
                         [](const auto& info) { return EnumName(info.param.type) + "At" + CaseName(info.param.at); });

TEST_F(Tweening, EndlessLoopsKilledWithCompletionEndTheirCurrentLoop) {
  bool completed = false;
  auto t = ValueTo(10, 1);
  t->SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
  Seconds(5.5f);
  EXPECT_FLOAT_EQ(value, 5);
  // Endless loops have no last end to jump to, so completion means the end of the loop in
  // progress, here the sixth, and the completion handler still runs.
  t->Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_TRUE(completed);
}

TEST_F(Tweening, LoopsTooShortToPlayAreOverInTheFirstFrame) {
  int steps = 0;
  bool completed = false;
  // This duration is the smallest positive float. Dividing a frame by it overflows to infinity, so
  // a count of finished loops taken from that quotient would not be a usable number.
  ValueTo(10, 1e-45f)->SetEase(Ease::Linear).SetLoops(1000000).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    completed = true;
  });
  Seconds(kFrame);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(steps, 1) << "a million loop ends in one frame would stall it";
}

TEST_F(Tweening, AFrameReportsAtMostAThousandLoopEnds) {
  int steps = 0;
  ValueTo(10, 2e-4f)->SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Time::SetTimeScale(100);  // one frame of 1/64 s is 1.5625 s of game time: 7812 loops
  Seconds(kFrame);
  Time::SetTimeScale(1);
  // The loops beyond the cap are not reported. Endless looping rules out an early finish as the
  // reason for the round number.
  EXPECT_EQ(steps, 1000);
}

// The sign of the distance only gives the direction: -8 at speed 4 takes 2 s, just as +8 would.
struct SpeedCase {
  float distance;
  float speed;
  float expectedDuration;
};

class SpeedBased : public Tweening, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBased, DurationIsDistanceOverSpeed) {
  const SpeedCase& c = GetParam();
  Transform& t = SceneObject::Create("Projectile")->transform();
  t.SetPosition({1, 2, 3});
  // The last argument is a duration until SetSpeedBased turns it into units per second.
  auto tween = TransformTweens::MoveZ(t, 3 + c.distance, c.speed);
  tween->SetSpeedBased().SetEase(Ease::Linear);
  // The duration depends on the distance from the start value, so one frame runs first to have it
  // read. That frame counts as playing time, hence the wait to half way is one frame shorter.
  tw.Step(1, kFrame);
  EXPECT_FLOAT_EQ(tween->duration(), c.expectedDuration);
  Seconds(c.expectedDuration / 2 - kFrame);
  EXPECT_NEAR(t.position().z, 3 + c.distance / 2, 1e-4f);
  // Moving along z must leave the other two axes as they were.
  EXPECT_EQ(t.position().x, 1);
  EXPECT_EQ(t.position().y, 2);
  Seconds(c.expectedDuration / 2);
  EXPECT_TRUE(tween->IsComplete());
}

INSTANTIATE_TEST_SUITE_P(Distances, SpeedBased,
                         ::testing::Values(SpeedCase{10, 5, 2}, SpeedCase{3, 6, 0.5f}, SpeedCase{-8, 4, 2}),
                         [](const auto& info) {
                           return "Distance" + CaseName(info.param.distance) + "Speed" + CaseName(info.param.speed);
                         });

TEST_F(Tweening, ASpeedOfZeroFinishesAtOnceRatherThanNever) {
  // The 0 given as duration becomes the speed. Distance over zero has no finite result, so the
  // tween goes straight to its end in the first frame.
  auto t = ValueTo(10, 0);
  t->SetSpeedBased();
  tw.Step(1, kFrame);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(Tweening, RealTimeTweensAndDelayedCallsRunWhileTheGameIsPaused) {
  float scaled = 0;
  auto paused = Tweens::To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 1);
  auto real = ValueTo(1, 1);
  real->SetIgnoreTimeScale();
  bool realCall = false, gameCall = false;
  Tweens::DelayedCall(0.5f, [&] { realCall = true; });
  // Passing false puts the call on game time; without that argument it runs on real time, as the
  // call above does.
  Tweens::DelayedCall(0.5f, [&] { gameCall = true; }, false);
  Time::SetTimeScale(0);
  Seconds(0.5f);
  EXPECT_TRUE(realCall);
  EXPECT_FALSE(gameCall);
  Seconds(0.5f);
  EXPECT_TRUE(real->IsComplete());
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FLOAT_EQ(scaled, 0);
  Time::SetTimeScale(1);
  // The paused second added nothing to the game-time call, so it needs its full 0.5 s from here.
  Seconds(0.5f);
  EXPECT_TRUE(gameCall);
}

TEST_F(Tweening, ADelayedCallFiresOnceAtItsTime) {
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // 31 frames, one short of the due time; the 32nd makes the call.
  Seconds(0.5f - kFrame);
  EXPECT_EQ(calls, 0);
  Seconds(kFrame);
  EXPECT_EQ(calls, 1);
  Seconds(1);
  EXPECT_EQ(calls, 1);
}

struct KillCase {
  bool complete;
  float expectedValue;
  int expectedCompletions;
};

class Killing : public Tweening, public ::testing::WithParamInterface<KillCase> {};

// Half way the value is 5. Killing leaves it there, or moves it to 10 and reports completion. The
// kill handler runs once in both cases, and the further second shows that nothing goes on
// afterwards.
TEST_P(Killing, StopsWhereItIsOrJumpsToTheEnd) {
  int completions = 0, kills = 0;
  auto t = ValueTo(10, 1);
  t->SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  Seconds(0.5f);
  t->Kill(GetParam().complete);
  Seconds(1);
  EXPECT_FLOAT_EQ(value, GetParam().expectedValue);
  EXPECT_EQ(completions, GetParam().expectedCompletions);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(Tweens::System().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, Killing,
                         ::testing::Values(KillCase{false, 5, 0}, KillCase{true, 10, 1}), [](const auto& info) {
                           return std::string(info.param.complete ? "Completing" : "WithoutCompleting");
                         });

TEST_F(Tweening, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingItOrCallingBack) {
  SceneObject* obj = SceneObject::Create("Coin");
  int updates = 0, completions = 0;
  auto t = TransformTweens::Scale(obj->transform(), 0, 1);
  t->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  Seconds(0.25f);
  // Taken before the target goes, so that any later update would show as a difference.
  const int before = updates;
  DestroyImmediate(obj);
  Seconds(1);
  // Both calls would normally jump to the end and report completion; with the target gone they
  // must do neither.
  t->Kill(true);
  t->Complete();
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(Tweening, KillTweensOfStopsOnlyThatTargetsTweens) {
  Transform& a = SceneObject::Create("A")->transform();
  Transform& b = SceneObject::Create("B")->transform();
  auto ta = TransformTweens::MoveX(a, 5, 1);
  auto tb = TransformTweens::MoveX(b, 5, 1);
  // The result is the number of tweens stopped, here the one on the first object.
  EXPECT_EQ(TransformTweens::Kill(a), 1);
  EXPECT_FALSE(ta->IsActive());
  EXPECT_TRUE(tb->IsActive());
}

TEST_F(Tweening, RelativeEndValuesAreOffsetsFromTheStart) {
  Transform& t = SceneObject::Create("Box")->transform();
  t.SetPosition({2, 0, 0});
  // From 2, an offset of 3 ends at 5; as an absolute value the end would be 3.
  TransformTweens::MoveX(t, 3, 1)->SetRelative();
  Seconds(1);
  EXPECT_FLOAT_EQ(t.position().x, 5);
}

TEST_F(Tweening, RestartRunsAgainFromTheStartValue) {
  auto t = ValueTo(10, 1);
  // Keeps the finished tween from being killed on completion, so that it can be restarted.
  t->SetEase(Ease::Linear).SetAutoKill(false);
  Seconds(1);
  ASSERT_TRUE(t->IsComplete());
  t->Restart();
  // No frame has run since the restart, so the start value is written back by the call itself.
  EXPECT_FLOAT_EQ(value, 0);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
}

// Adds nothing to Behaviour; it only gives a routine something to run on.
class Waiter : public Behaviour {};

// The tween handle is taken by value, so the suspended routine keeps its own copy. The vector is
// taken by reference and must outlive the routine.
Routine WaitFor(TweenRef t, std::vector<long long>& resumed) {
  co_await t->WaitForCompletion();
  resumed.push_back(Time::frameCount());
}

TEST_F(Tweening, ARoutineWaitsForTheTweenToComplete) {
  auto* host = SceneObject::Create("Host")->AddComponent<Waiter>();
  std::vector<long long> resumed;
  auto t = ValueTo(1, 0.5f);
  host->StartRoutine(WaitFor(t, resumed));
  Seconds(0.5f);
  EXPECT_TRUE(resumed.empty());  // completed in this frame's tween phase, after the routines
  tw.Step(1, kFrame);
  // The tween ends in frame 32, and the routine goes on when routines next run, in frame 33.
  EXPECT_EQ(resumed, std::vector<long long>{33});
}

TEST_F(Tweening, AKilledTweenReleasesTheRoutineWaitingForIt) {
  auto* host = SceneObject::Create("Host")->AddComponent<Waiter>();
  std::vector<long long> resumed;
  auto t = ValueTo(1, 10);
  host->StartRoutine(WaitFor(t, resumed));
  tw.Step(2, kFrame);
  // Killed without completing, so the wait must end on either outcome or the routine would hang
  // for good.
  t->Kill();
  tw.Step(1, kFrame);
  EXPECT_EQ(resumed.size(), 1u);
}

// Creates its tween inside Update, once; the flag stops later frames from making more. The pointer
// must be set before the first frame, because Update writes through it.
class Starter : public Behaviour {
 public:
  float* value = nullptr;
  bool made = false;
  void Update() override {
    if (made) return;
    made = true;
    *value = 3;
    Tweens::To<float>([this] { return *value; }, [this](const float& v) { *value = v; }, 5, 1)->SetEase(Ease::Linear);
  }
};

TEST_F(Tweening, ATweenMadeDuringAFrameStartsFromTheValueOfThatMomentAndLastsItsFullDuration) {
  auto* s = SceneObject::Create("Maker")->AddComponent<Starter>();
  s->value = &value;
  tw.Step(1, kFrame);  // made in this frame's Update
  // The frame that made the tween does not advance it. Had it counted, the value half a second
  // later would be about 4.03 instead of 4.
  EXPECT_FLOAT_EQ(value, 3);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(value, 4);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
}

}  // namespace
