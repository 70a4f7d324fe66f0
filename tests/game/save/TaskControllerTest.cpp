/*
 * Checks the queue through which any thread hands work to the main thread. Tasks go in through
 * RunOnMainThread with a number of passes to skip, and each Update is one pass over the queue.
 * Most tests call Update directly to count passes exactly; one steps the world instead, to show
 * that a frame makes a pass.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/save/TaskController.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using EntitySaveSystem::TaskController;

namespace {

class TaskControllerTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  // Initialised after `tw`, in declaration order, so the world exists before the object is
  // created.
  TaskController* tasks = engine::SceneObject::Create("Tasks")->AddComponent<TaskController>();
  std::vector<std::string> ran;
  void Pass() { tasks->Update(); }
};

struct SkipCase {
  int framesSkip;
  int runsInPass;
};

class TaskFramesSkip : public TaskControllerTest, public ::testing::WithParamInterface<SkipCase> {};

// A skip of 2 runs in pass 3, and -3 behaves like 0 and runs in pass 1. Going on to pass 5 shows
// that a finished task does not run again.
TEST_P(TaskFramesSkip, RunsInTheNPlusFirstPass) {
  int runs = 0, pass = 0, ranIn = -1;
  tasks->RunOnMainThread([&] { ++runs; ranIn = pass; }, GetParam().framesSkip);
  for (pass = 1; pass <= 5; ++pass) Pass();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranIn, GetParam().runsInPass);
}

INSTANTIATE_TEST_SUITE_P(Skips, TaskFramesSkip,
                         ::testing::Values(SkipCase{0, 1}, SkipCase{-3, 1}, SkipCase{1, 2}, SkipCase{2, 3}),
                         [](const auto& info) { return "Skip" + CaseName(info.param.framesSkip); });

TEST_F(TaskControllerTest, RunsEveryFrameAsAComponent) {
  int runs = 0;
  tasks->RunOnMainThread([&] { ++runs; }, 2);
  tw.Step(2);
  EXPECT_EQ(runs, 0);
  tw.Step();
  EXPECT_EQ(runs, 1);
}

// A task queued by a running task with skip 0 still runs in the same pass, behind those already
// waiting; with skip 1 it waits for the next pass.
TEST_F(TaskControllerTest, QueueOrderAndReentrantQueuing) {
  tasks->RunOnMainThread([&] {
    ran.push_back("a");
    tasks->RunOnMainThread([&] { ran.push_back("a-now"); }, 0);
    tasks->RunOnMainThread([&] { ran.push_back("a-next"); }, 1);
  }, 0);
  tasks->RunOnMainThread([&] { ran.push_back("b"); }, 0);
  Pass();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a-now"}));
  Pass();
  EXPECT_EQ(ran.back(), "a-next");
  EXPECT_EQ(tasks->pendingCount(), 0u);
}

// The task throws on tries 1 and 2 and succeeds on the third. Its exception neither leaves Update
// nor holds back the task behind it.
TEST_F(TaskControllerTest, FailingTaskStaysAndRunsAgainNextPass) {
  int tries = 0;
  tasks->RunOnMainThread([&] {
    if (++tries < 3) throw std::runtime_error("disk full");
  }, 0);
  tasks->RunOnMainThread([&] { ran.push_back("after"); }, 0);
  Pass();
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(ran, std::vector<std::string>{"after"});
  Pass();
  Pass();
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(tasks->pendingCount(), 0u);
}

TEST_F(TaskControllerTest, WorkersQueueWhileThePassRuns) {
  std::atomic<int> ranCount{0};
  // A plain int is enough because the tasks change it only inside Pass, on this thread.
  int mainRuns = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.push_back(TaskController::RunOnBackground([&] {
      // Four workers queue 200 tasks each, 800 in all, with skips of 0, 1 and 2 mixed.
      for (int i = 0; i < 200; ++i) tasks->RunOnMainThread([&] { ++mainRuns; ranCount.fetch_add(1); }, i % 3);
    }));
  while (ranCount.load() < 800) Pass();
  for (auto& t : workers) t.join();
  EXPECT_EQ(mainRuns, 800);
}

}  // namespace
