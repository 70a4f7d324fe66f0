// Stepwise routines: each wait resumes at its moment, and a routine stops
// with its behaviour's object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Starts coroutines on a component and steps the world frame by frame, noting the frame number or
// a log line whenever a body runs on. StartRoutine runs the body up to its first wait, and later
// steps resume it once that wait is over. The tests compare the noted frames with the exact ones
// expected, for frame, time, condition, child and physics waits, and then check that each way of
// stopping ends the resumes.
class Host : public Behaviour {};

class Routines : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  // Members are initialised in declaration order, so tw has to stay above this line for a world to
  // exist when the object is created.
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  std::vector<long long> resumedAt;
};


// The coroutine keeps only a reference to out, so the vector must outlive the routine. The same
// holds for the other routines here that take references.
Routine NextFrames(std::vector<long long>& out) {
  out.push_back(Time::frameCount());
  co_await WaitNextFrame{};
  out.push_back(Time::frameCount());
  co_await WaitNextFrame{};
  out.push_back(Time::frameCount());
}

TEST_F(Routines, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
  host->StartRoutine(NextFrames(resumedAt));
  // No frame has been stepped yet, so the 0 comes from StartRoutine itself.
  EXPECT_EQ(resumedAt, std::vector<long long>{0});
  // One step more than the routine has waits: the third must add nothing.
  tw.Step(3);
  EXPECT_EQ(resumedAt, (std::vector<long long>{0, 1, 2}));
}

Routine GameSeconds(std::vector<long long>& out, float s) {
  co_await WaitForSeconds{s};
  out.push_back(Time::frameCount());
}

Routine RealSeconds(std::vector<long long>& out, float s) {
  co_await WaitForSecondsRealtime{s};
  out.push_back(Time::frameCount());
}

TEST_F(Routines, GameTimeWaitsPauseWithTheTimeScaleAndRealTimeWaitsDoNot) {
  Time::SetTimeScale(0);
  std::vector<long long> real;
  // Binary fractions, so that the frame a wait ends on is exact.
  const float frame = 1.0f / 64;
  // 0.125 s is 8 frames of 1/64 s.
  host->StartRoutine(GameSeconds(resumedAt, 0.125f));
  host->StartRoutine(RealSeconds(real, 0.125f));
  tw.Step(10, frame);
  EXPECT_TRUE(resumedAt.empty());
  ASSERT_EQ(real.size(), 1u);
  // Real time ran through the pause, so the wait ended in frame 8.
  EXPECT_EQ(real[0], 8);
  Time::SetTimeScale(1);
  tw.Step(10, frame);
  // The 10 paused frames add no game time, so the 8 frames are counted from there: 10 + 8 = 18.
  EXPECT_EQ(resumedAt, std::vector<long long>{18});
}

Routine Until(std::vector<long long>& out, bool& flag) {
  // The condition reads the caller's flag by reference each time it is tested, so a change made
  // between frames is seen.
  co_await WaitUntil{[&] { return flag; }};
  out.push_back(Time::frameCount());
}

TEST_F(Routines, ConditionWaitResumesInTheFirstFrameItHolds) {
  bool flag = false;
  host->StartRoutine(Until(resumedAt, flag));
  tw.Step(3);
  // Set after frame 3, so frame 4 is the first in which the condition holds.
  flag = true;
  tw.Step();
  EXPECT_EQ(resumedAt, std::vector<long long>{4});
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await WaitNextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await Child(log);
  log.push_back("parent end");
}

TEST_F(Routines, AwaitingARoutineRunsItAsAChildAndWaitsForIt) {
  std::vector<std::string> log;
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // A single step ends both: the parent goes on in the frame its child finishes, without a frame
  // of delay.
  tw.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Routine Forever(int& n) {
  while (true) {
    // Counted before the wait, so n is one for the start plus one for each resume.
    ++n;
    co_await WaitNextFrame{};
  }
}

enum class StopBy { StopRoutine, StopAll, Deactivate, Destroy };

class RoutineStops : public Routines, public ::testing::WithParamInterface<StopBy> {};

TEST_P(RoutineStops, NoResumeAfterTheStop) {
  int n = 0;
  RoutineHandle h = host->StartRoutine(Forever(n));
  tw.Step(2);
  // One run at the start and two resumes.
  EXPECT_EQ(n, 3);
  switch (GetParam()) {
    case StopBy::StopRoutine: host->StopRoutine(h); break;
    case StopBy::StopAll: host->StopAllRoutines(); break;
    case StopBy::Deactivate: host->sceneObject().SetActive(false); break;
    // The host is gone after this, so the lines below touch only n and the handle.
    case StopBy::Destroy: DestroyImmediate(&host->sceneObject()); break;
  }
  tw.Step(3);
  EXPECT_EQ(n, 3);
  // The handle must still answer when its host has been destroyed.
  EXPECT_FALSE(h.running());
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineStops,
                         ::testing::Values(StopBy::StopRoutine, StopBy::StopAll, StopBy::Deactivate, StopBy::Destroy),
                         [](const auto& info) -> std::string {
                           // The returned text becomes part of the test's name, so it must be
                           // unique and made of letters and digits.
                           switch (info.param) {
                             case StopBy::StopRoutine:
                               return "StopRoutine";
                             case StopBy::StopAll:
                               return "StopAll";
                             case StopBy::Deactivate:
                               return "Deactivate";
                             case StopBy::Destroy:
                               return "Destroy";
                           }
                           return "Unknown";
                         });

Routine Physics(std::vector<long long>& out) {
  co_await WaitForFixedUpdate{};
  out.push_back(Time::frameCount());
}

TEST_F(Routines, FixedStepWaitResumesAfterTheNextPhysicsStep) {
  host->StartRoutine(Physics(resumedAt));
  tw.Step(1, 0.01f);  // no physics step yet (fixed step 0.02)
  EXPECT_TRUE(resumedAt.empty());
  // The two frames add up to 0.01 + 0.01 = 0.02, one fixed step, so the wait ends in frame 2.
  tw.Step(1, 0.01f);
  EXPECT_EQ(resumedAt, std::vector<long long>{2});
}

}  // namespace
