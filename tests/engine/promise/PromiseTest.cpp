// Promises: settled once, continuations now or later in attachment order,
// chains that wait for inner promises, and rejection passed down a chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(Promises, StartPendingAndRunContinuationsWhenResolvedInOrder) {
  Promise<> p;
  std::vector<int> order;
  p.Then([&] { order.push_back(1); });
  p.Then([&] { order.push_back(2); });
  EXPECT_TRUE(p.IsPending());
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(p.Resolve());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Promises, AnAlreadyResolvedPromiseRunsAContinuationAtOnce) {
  auto p = Promise<>::Resolved();
  bool ran = false;
  p.Then([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(Promises, ResolveOnceOnly) {
  Promise<int> p;
  int calls = 0, seen = 0;
  p.Then([&](const int& v) { ++calls; seen = v; });
  // The return value tells whether this call settled the promise. The first call stores 4 and gets
  // true; the later resolve and reject get false and change neither the value nor the call count.
  EXPECT_TRUE(p.Resolve(4));
  EXPECT_FALSE(p.Resolve(5));
  EXPECT_FALSE(p.Reject("late"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(p.value(), 4);
}

TEST(Promises, CopiesShareOneState) {
  Promise<std::string> a;
  Promise<std::string> b = a;
  std::string got;
  // Attached through b but resolved through a, so the continuation runs only if both copies refer
  // to the same state.
  b.Then([&](const std::string& s) { got = s; });
  a.Resolve("piece");
  EXPECT_EQ(got, "piece");
  EXPECT_TRUE(b.IsResolved());
}

TEST(Promises, AContinuationReturningAPromiseHoldsTheChainUntilThatOneResolves) {
  Promise<> first, inner;
  bool done = false;
  // The first Then gives a promise that follows inner, so resolving first alone is not enough to
  // run the second continuation.
  first.Then([&] { return inner; }).Then([&] { done = true; });
  first.Resolve();
  EXPECT_FALSE(done);
  inner.Resolve();
  EXPECT_TRUE(done);
}

TEST(Promises, AContinuationReturningAValueGivesAPromiseOfIt) {
  Promise<int> p;
  int got = 0;
  p.Then([](const int& v) { return v * 2; }).Then([&](const int& v) { got = v; });
  p.Resolve(21);
  EXPECT_EQ(got, 42);
}

TEST(Promises, RejectionSkipsContinuationsAndReachesCatch) {
  Promise<> p;
  bool ran = false;
  std::string reason;
  // Catch is attached two links below p, so the reason has to pass unchanged through the promises
  // of both skipped continuations.
  p.Then([&] { ran = true; }).Then([&] { ran = true; }).Catch([&](const std::string& r) { reason = r; });
  p.Reject("no route");
  EXPECT_FALSE(ran);
  EXPECT_EQ(reason, "no route");
  EXPECT_TRUE(p.IsRejected());
}

TEST(Promises, AContinuationMayResolveAnotherPromiseThatTheNextOneWaitsOn) {
  Promise<> a, b;
  std::vector<std::string> log;
  // b is resolved while a's continuation is still running. Logging "a" before that call fixes the
  // order, since b's continuation may run inside b.Resolve().
  a.Then([&] { log.push_back("a"); b.Resolve(); });
  b.Then([&] { log.push_back("b"); });
  a.Resolve();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

class Host : public Behaviour {};

// The promise is taken by value, so the suspended routine keeps its own copy of the shared state.
// resumedAt is a reference and must outlive the routine.
Routine WaitOn(Promise<> p, long long& resumedAt) {
  co_await p.Wait();
  resumedAt = Time::frameCount();
}

TEST(Promises, ARoutineCanWaitForAPromise) {
  testing_support::TestWorld tw;
  auto* host = SceneObject::Create("Host")->AddComponent<Host>();
  Promise<> p;
  long long resumedAt = -1;
  host->StartRoutine(WaitOn(p, resumedAt));
  // Three frames pass with the promise pending. The expected 4 shows that the routine resumes
  // during the next frame's step, not inside Resolve().
  tw.Step(3);
  EXPECT_EQ(resumedAt, -1);
  p.Resolve();
  tw.Step();
  EXPECT_EQ(resumedAt, 4);
}

}  // namespace
