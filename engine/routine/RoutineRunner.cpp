/*
 * Owns the coroutine frames of running routines and steps them. Start runs a routine to its first
 * wait; ResumeFrame and ResumeFixed later resume those whose recorded wait is over, and Resume
 * tears a finished one down and wakes its waiters. User code runs inside these calls and may start
 * or stop routines, so loops go by index over copied pointers, and a routine in mid-step is
 * destroyed only after it returns.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
RoutineRunner* g_currentRunner = nullptr;

// Restores the previous runner on exit, since starting a child nests one Resume inside another.
struct CurrentRunnerScope {
  RoutineRunner* saved;
  explicit CurrentRunnerScope(RoutineRunner* r) : saved(g_currentRunner) { g_currentRunner = r; }
  ~CurrentRunnerScope() { g_currentRunner = saved; }
};
}  // namespace

RoutineRunner* RoutineRunner::Current() { return g_currentRunner; }

RoutineRunner::~RoutineRunner() { StopAll(); }

std::shared_ptr<RoutineState> RoutineRunner::Start(Routine routine, const Object* owner) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = owner;
  if (!state->handle) {
    state->done = true;
    return state;
  }
  // The coroutine is created suspended, so its promise gets the state before any of its body runs
  // and an await needs it.
  state->handle.promise().state = state.get();
  routines_.push_back(state);
  Resume(state);
  return state;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->finished() || s->running) return;
  CurrentRunnerScope scope(this);
  s->running = true;
  // Cleared before resuming, because the next co_await writes the new wait during resume().
  s->wait = RoutineWaitKind::None;
  s->child.reset();
  s->handle.resume();
  s->running = false;
  if (s->handle.done()) s->done = true;
  // Also true when the routine was stopped during its own step; the teardown that Destroy put off
  // then happens here.
  if (s->finished()) {
    Destroy(*s);
    // Whoever waits for this routine goes on in the same frame.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
      auto w = routines_[i];
      if (w->wait == RoutineWaitKind::Routine && w->child == s && !w->finished() && !w->running) Resume(w);
    }
  }
}

void RoutineRunner::Destroy(RoutineState& s) {
  if (s.running) return;  // torn down after it returns control
  for (auto& n : s.nested)
    if (!n->finished()) {
      n->stopped = true;
      Destroy(*n);
    }
  s.nested.clear();
  if (s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  s.condition = nullptr;
  s.child.reset();
}

// Waiters are not resumed here; Ready lets them go on in a later ResumeFrame, as their child now
// counts as finished.
void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished()) return;
  state->stopped = true;
  Destroy(*state);
}

void RoutineRunner::StopOwner(const Object* owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->owner == owner && !s->finished()) {
      s->stopped = true;
      Destroy(*s);
    }
  }
  // Compacting during a pass would shift entries under its index, so the pass does it at its end.
  if (!iterating_) Compact();
}

void RoutineRunner::StopAll() {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    s->stopped = true;
    Destroy(*s);
  }
  routines_.clear();
}

bool RoutineRunner::Ready(const RoutineState& s) const {
  const TimeState& t = World::Current().time();
  switch (s.wait) {
    case RoutineWaitKind::None: return true;
    // Every frame-phase wait lasts at least until the next frame.
    case RoutineWaitKind::NextFrame: return t.frameCount > s.waitFrame;
    case RoutineWaitKind::GameTime: return t.frameCount > s.waitFrame && t.time >= s.waitUntil;
    case RoutineWaitKind::RealTime: return t.frameCount > s.waitFrame && t.unscaledTime >= s.waitUntil;
    case RoutineWaitKind::FixedStep: return false;
    case RoutineWaitKind::Condition: return t.frameCount > s.waitFrame && s.condition && s.condition();
    case RoutineWaitKind::Routine: return !s.child || s.child->finished();
  }
  return false;
}

void RoutineRunner::ResumeFrame() {
  iterating_ = true;
  // Routines appended during the pass have already run their first step, so they are left for the
  // next one. The second bound covers a list emptied by StopAll.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->finished() || s->running || s->wait == RoutineWaitKind::FixedStep) continue;
    if (Ready(*s)) Resume(s);
  }
  iterating_ = false;
  Compact();
}

void RoutineRunner::ResumeFixed() {
  iterating_ = true;
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->finished() && !s->running && s->wait == RoutineWaitKind::FixedStep) Resume(s);
  }
  iterating_ = false;
  Compact();
}

// Handles held elsewhere keep a dropped state alive, so running() still answers.
void RoutineRunner::Compact() {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished() && !s->running; });
}

}  // namespace engine
