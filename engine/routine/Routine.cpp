/*
 * Connects C++20 coroutines to the runner that drives them. Each co_await on a wait type goes
 * through the promise's await_transform, which writes what the routine waits for into its
 * RoutineState; the runner reads that record later to decide when to resume. Awaiting another
 * Routine starts it as a child through the current runner, so these awaits work only inside a step
 * that a RoutineRunner is running.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/scene/FaultGuard.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {
// The handle arrives type-erased, so the awaiting coroutine must itself be a Routine whose promise
// has had its state set by RoutineRunner::Start.
RoutineState& StateOf(std::coroutine_handle<> h) {
  return *Routine::Handle::from_address(h.address()).promise().state;
}
}  // namespace

// The child takes the parent's owner, so StopOwner reaches both. It also joins `nested`, so
// stopping the parent stops it too. A child that throws in its first step counts as finished, and
// the parent goes on.
bool Routine::await_suspend(std::coroutine_handle<> parent) {
  RoutineState& ps = StateOf(parent);
  RoutineRunner* runner = RoutineRunner::Current();
  auto child = runner->Start(std::move(*this), ps.owner);
  if (child->finished()) return false;  // finished at once: the parent goes on
  ps.nested.push_back(child);
  ps.wait = RoutineWaitKind::Routine;
  ps.child = child;
  return true;
}

bool RoutineHandle::running() const { return state_ && !state_->finished(); }

// Unlike an awaited Routine, the target is not added to `nested`: stopping the waiter leaves it
// running.
void RoutineHandle::await_suspend(std::coroutine_handle<> parent) {
  RoutineState& ps = StateOf(parent);
  ps.wait = RoutineWaitKind::Routine;
  ps.child = state_;
}

// The routine ends here (the coroutine cannot go on past a throw); its
// owner and the rest of the frame carry on.
void Routine::promise_type::unhandled_exception() {
  FaultGuard::Report(state ? state->owner : nullptr, FaultCall::Routine, std::current_exception());
}

using WaitAwaiter = Routine::promise_type::WaitAwaiter;

WaitAwaiter Routine::promise_type::await_transform(WaitNextFrame) {
  state->wait = RoutineWaitKind::NextFrame;
  state->waitFrame = World::Current().time().frameCount;
  return {};
}

// Started at game time 2.0, a wait of 0.5 ends in the first routine phase of a later frame whose
// time is at least 2.5; zero seconds still waits one frame.
WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  state->wait = RoutineWaitKind::GameTime;
  state->waitFrame = World::Current().time().frameCount;
  state->waitUntil = World::Current().time().time + w.seconds;
  return {};
}

WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  state->wait = RoutineWaitKind::RealTime;
  state->waitFrame = World::Current().time().frameCount;
  state->waitUntil = World::Current().time().unscaledTime + w.seconds;
  return {};
}

WaitAwaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
  state->wait = RoutineWaitKind::FixedStep;
  return {};
}

WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  state->wait = RoutineWaitKind::Condition;
  state->waitFrame = World::Current().time().frameCount;
  state->condition = std::move(w.condition);
  return {};
}

// Stored negated, so the runner needs only one Condition case.
WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  state->wait = RoutineWaitKind::Condition;
  state->waitFrame = World::Current().time().frameCount;
  state->condition = [c = std::move(w.condition)] { return !c(); };
  return {};
}

}  // namespace engine
