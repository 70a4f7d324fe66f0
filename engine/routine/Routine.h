#pragma once
// Stepwise routines on C++20 coroutines. A function returning Routine may
// co_await the waits below; a routine belongs to a behaviour and stops when
// that behaviour's object is destroyed or deactivated.
//
//   Routine Blink() {
//     while (true) { Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct RoutineState;

// Resume in the routine phase of the next frame.
struct WaitNextFrame {};
// Resume once this much game time (scaled) has passed.
struct WaitForSeconds { float seconds = 0; };
// Resume once this much real time has passed, whatever the time scale.
struct WaitForSecondsRealtime { float seconds = 0; };
// Resume after the next physics step.
struct WaitForFixedUpdate {};
// Resume in the first routine phase in which the condition holds.
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { Handle h = handle_; handle_ = {}; return h; }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child up to its first wait; the parent
  // resumes after the child has finished.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// What StartRoutine hands back; StopRoutine accepts it. Cheap to copy.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  // Awaiting a handle waits for that routine to finish (it keeps running on its own).
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(std::coroutine_handle<> parent);
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

struct Routine::promise_type {
  RoutineState* state = nullptr;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  WaitAwaiter await_transform(WaitNextFrame w);
  WaitAwaiter await_transform(WaitForSeconds w);
  WaitAwaiter await_transform(WaitForSecondsRealtime w);
  WaitAwaiter await_transform(WaitForFixedUpdate w);
  WaitAwaiter await_transform(WaitUntil w);
  WaitAwaiter await_transform(WaitWhile w);
  Routine&& await_transform(Routine&& r) { return std::move(r); }
  RoutineHandle& await_transform(RoutineHandle& h) { return h; }
  RoutineHandle await_transform(RoutineHandle&& h) { return std::move(h); }
};

}  // namespace engine
