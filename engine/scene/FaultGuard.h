#pragma once
// A fault in one component must never stop the game. Every call the engine
// makes into game code (life-cycle hooks, event listeners, wired calls,
// routine steps, tween and promise callbacks, physics reports, pointer
// handlers, state behaviours, the frame's systems) goes through Run, which catches whatever escapes, logs it with
// the object's path, its type and the message, and lets the frame go on.
//
//   FaultGuard::Run(&component, FaultCall::Update, [&] { component.Update(); });
//
// Each object logs a kind of call once: a hook that throws every frame
// would otherwise bury the log.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Object;

enum class FaultCall : std::uint8_t {
  Awake,
  OnEnable,
  Start,
  Update,
  FixedUpdate,
  LateUpdate,
  OnDisable,
  OnDestroy,
  OnTriggerEnter,
  OnTriggerStay,
  OnTriggerExit,
  OnCollisionEnter,
  OnCollisionStay,
  OnCollisionExit,
  OnControllerColliderHit,
  EventListener,
  WiredCall,
  Message,
  Routine,
  Tween,
  Promise,
  System,
  EndOfFrame,
  // Named by the handler or behaviour method given as the subject.
  PointerHandler,
  StateBehaviour,
};

namespace fault_detail {
// The guarded call being run on this thread, for faults whose own subject
// is unknown (a lambda listener raised from some component's Update).
struct Context {
  const Object* who = nullptr;
  FaultCall call = FaultCall::Update;
  bool active = false;
};
inline constinit thread_local Context current;
}  // namespace fault_detail

class FaultGuard {
 public:
  // `who` may be null (a lambda listener, a promise, a system); `subject`
  // then names what was called, and the innermost guarded call around it
  // gives the context. With `who`, a subject names the call in place of its
  // kind ("Fault in OnPointerDown of 'Menu/Play' (Button)").
  template <class Fn>
  static void Run(const Object* who, FaultCall call, Fn&& fn, std::string_view subject = {}) {
    Scope scope(who, call);
    try {
      std::forward<Fn>(fn)();
    } catch (...) {
      Report(who, call, std::current_exception(), subject);
    }
  }
  // For catch blocks that must do more than log (a tween that threw is killed).
  static void Report(const Object* who, FaultCall call, std::exception_ptr fault, std::string_view subject = {});
  // The text of a caught exception.
  static std::string MessageOf(std::exception_ptr fault);
  static const char* Name(FaultCall call);
  // Faults caught since the program started (logged or not).
  static std::uint64_t count();

 private:
  // Calls without an object (most lambda listeners) leave the context alone
  // and cost nothing here.
  struct Scope {
    fault_detail::Context saved;
    bool set;
    Scope(const Object* who, FaultCall call) : set(who != nullptr) {
      if (!set) return;
      saved = fault_detail::current;
      fault_detail::current = {who, call, true};
    }
    ~Scope() {
      if (set) fault_detail::current = saved;
    }
  };
};

}  // namespace engine
