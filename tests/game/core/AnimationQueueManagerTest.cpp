// The animation queue: steps run one at a time in arrival order, each
// caller's promise resolves when its own step is over, and the timed and
// resolved forms end when they should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AnimationQueueManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Queues steps on the AnimationQueueManager and moves the clock frame by frame to see when each
// one starts and when its promise resolves. A step is either a function returning a promise, as
// Timed builds, or an action that is handed the promise to resolve. The frame is a power of two,
// so sums of frames are exact in binary: 63 frames stop just short of 1 s and the 64th lands on
// it, which lets the tests check both sides of a boundary.
constexpr float kFrame = 1.0f / 64;

class AnimationQueues : public ::testing::Test {
 protected:
  // Members are initialized in this order, and it matters: the world must exist and the log must
  // be captured before Instance() creates the manager.
  testing_support::TestWorld tw;
  LogCapture quiet;  // the manager announces its creation
  AnimationQueueManager* manager = AnimationQueueManager::Instance();
  std::vector<std::string> log;
  // Adding 0.5 before the cast rounds to the nearest whole frame: 0.25 s gives 16 frames, and 1 -
  // kFrame gives 63.
  void Seconds(float s) { tw.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
  // A step that logs its start and resolves after `seconds` of game time.
  std::function<Promise<>()> Timed(const std::string& name, float seconds) {
    // The name is copied into the closure because the queue may call it long after the caller's
    // string is gone.
    return [this, name, seconds] {
      log.push_back(name + " starts");
      Promise<> p;
      // Copies of a promise share one state, so resolving the captured copy resolves the one
      // returned to the queue.
      Tweens::DelayedCall(seconds, [p]() mutable { p.Resolve(); }, false);
      return p;
    };
  }
};

TEST_F(AnimationQueues, ALaterStepWaitsForTheOneBefore) {
  Promise<> a = manager->Queue(Timed("A", 1));
  Promise<> b = manager->Queue(Timed("B", 0.5f));
  b.Then([this] { log.push_back("B over"); });
  // A starts inside the Queue call, before any frame has passed, while B is merely stored.
  EXPECT_EQ(log, std::vector<std::string>{"A starts"});
  Seconds(1 - kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"A starts"});
  Seconds(kFrame);
  EXPECT_TRUE(a.IsResolved());
  // B starts in the very frame that ends A, so its half second is counted from here and no frame
  // is lost between steps.
  EXPECT_EQ(log, (std::vector<std::string>{"A starts", "B starts"}));
  Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"A starts", "B starts", "B over"}));
}

TEST_F(AnimationQueues, ThreeStepsQueuedTogetherRunInOrder) {
  for (const char* n : {"1", "2", "3"})
    manager->Queue(Timed(n, 0.25f)).Then([this, n] { log.push_back(std::string(n) + " over"); });
  Seconds(1);
  // Each "over" comes before the next "starts": a caller's continuation runs before the queue
  // begins the following step.
  EXPECT_EQ(log, (std::vector<std::string>{"1 starts", "1 over", "2 starts", "2 over", "3 starts", "3 over"}));
  EXPECT_TRUE(manager->queue->queue.empty());
}

TEST_F(AnimationQueues, QueueResolvedOnAnIdleQueueRunsAtOnceAndIsOverAtOnce) {
  bool ran = false;
  Promise<> p = manager->QueueResolved([&](Promise<> given) {
    ran = true;
    EXPECT_TRUE(given.IsResolved());
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(p.IsResolved());
  EXPECT_TRUE(manager->queue->queue.empty());
}

TEST_F(AnimationQueues, AnActionResolvesItsOwnStep) {
  Promise<> held;
  // Keeps the step's own promise outside the action, so the test decides when the step is over.
  Promise<> step = manager->Queue([&](Promise<> p) { held = p; });
  bool next = false;
  manager->QueueResolved([&](Promise<>) { next = true; });
  Seconds(1);
  EXPECT_FALSE(next);
  held.Resolve();
  // No frame is stepped after Resolve: the step's end and the start of the next one both happen
  // inside that call.
  EXPECT_TRUE(step.IsResolved());
  EXPECT_TRUE(next);
}

TEST_F(AnimationQueues, ATimedStepEndsAfterItsDelayInRealTimeEvenWhilePaused) {
  Time::SetTimeScale(0);
  // The action leaves its promise alone, so the delay by itself must end the step. With the time
  // scale at 0, a delay in game time would stay pending; here it is over at the 32nd frame.
  Promise<> p = manager->Queue([](Promise<>) {}, 0.5f);
  Seconds(0.5f - kFrame);
  EXPECT_TRUE(p.IsPending());
  Seconds(kFrame);
  EXPECT_TRUE(p.IsResolved());
}

TEST_F(AnimationQueues, AStepThatNeverResolvesHoldsUpTheRest) {
  bool first = false;
  Promise<> held = manager->Queue([&](Promise<>) { first = true; });
  bool ran = false;
  Promise<> later = manager->QueueResolved([&](Promise<>) { ran = true; });
  Seconds(2);
  EXPECT_TRUE(first);
  EXPECT_TRUE(held.IsPending());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(later.IsPending());
}

TEST_F(AnimationQueues, TheManagerIsKeptAcrossSceneLoads) {
  EXPECT_EQ(AnimationQueueManager::Instance(), manager);
  tw.world.UnloadScenes();
  EXPECT_EQ(AnimationQueueManager::Instance(), manager);
}

TEST(AnimationQueue, StepsMayOutliveTheirQueue) {
  Promise<> held;
  Promise<> done;
  {
    auto q = std::make_shared<AnimationQueue>();
    done = q->Queue([&] { return held; });
    q->Queue([] { return Promise<>::Resolved(); });
  }
  // The test's own pointer to the queue went with the block above, while one step was pending and
  // another waiting. Resolving now runs what the queue attached to the promise, and the caller's
  // promise must still resolve.
  held.Resolve();
  EXPECT_TRUE(done.IsResolved());
}

}  // namespace
