#pragma once
// Completion handles resolved once: pending, then resolved (with a value
// unless T is void) or rejected (with a reason). A continuation attached to a
// settled promise runs at once; otherwise when the promise settles, in the
// order the continuations were attached. Copies share one state.
//
//   Promise<> done;
//   done.Then([] { Log::Info("over"); });
//   done.Resolve();
//
// Then() returns a new promise: of the continuation's result, or — when the
// continuation itself returns a promise — of that promise's outcome.
// Rejection passes down a chain to the first Catch(). A continuation that
// throws is logged and rejects the promise Then() returned with its message;
// the other continuations still run.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/FaultGuard.h"

namespace engine {

enum class PromiseState { Pending, Resolved, Rejected };

template <class T = void>
class Promise;

namespace promise_detail {

struct Core {
  PromiseState state = PromiseState::Pending;
  std::string reason;
  std::vector<std::function<void()>> waiting;
  // Runs fn now when settled, else when the promise settles.
  void Whenever(std::function<void()> fn) {
    if (state == PromiseState::Pending) waiting.push_back(std::move(fn));
    else FaultGuard::Run(nullptr, FaultCall::Promise, fn);
  }
  void Settle(PromiseState s) {
    state = s;
    // Moved out first: a continuation may attach more to this promise.
    auto run = std::move(waiting);
    waiting.clear();
    for (auto& fn : run) FaultGuard::Run(nullptr, FaultCall::Promise, fn);
  }
};

template <class T>
struct State : Core {
  std::optional<T> value;
};
template <>
struct State<void> : Core {};

template <class T, class F>
struct ResultOf {
  using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ResultOf<void, F> {
  using type = std::invoke_result_t<F&>;
};

template <class R>
struct IsPromise : std::false_type {};
template <class U>
struct IsPromise<Promise<U>> : std::true_type {
  using Value = U;
};

}  // namespace promise_detail

template <class T>
class Promise {
 public:
  using ValueType = T;
  // A new pending promise.
  Promise() : s_(std::make_shared<promise_detail::State<T>>()) {}

  static Promise Resolved()
    requires std::is_void_v<T>
  {
    Promise p;
    p.Resolve();
    return p;
  }
  template <class V>
    requires(!std::is_void_v<T> && std::is_convertible_v<V, T>)
  static Promise Resolved(V&& value) {
    Promise p;
    p.Resolve(std::forward<V>(value));
    return p;
  }
  static Promise Rejected(std::string reason) {
    Promise p;
    p.Reject(std::move(reason));
    return p;
  }

  // Settles the promise; false (and nothing happens) when it already was.
  bool Resolve()
    requires std::is_void_v<T>
  {
    if (!IsPending()) return false;
    s_->Settle(PromiseState::Resolved);
    return true;
  }
  template <class V>
    requires(!std::is_void_v<T> && std::is_convertible_v<V, T>)
  bool Resolve(V&& value) {
    if (!IsPending()) return false;
    s_->value.emplace(std::forward<V>(value));
    s_->Settle(PromiseState::Resolved);
    return true;
  }
  bool Reject(std::string reason) {
    if (!IsPending()) return false;
    s_->reason = std::move(reason);
    s_->Settle(PromiseState::Rejected);
    return true;
  }

  PromiseState state() const { return s_->state; }
  bool IsPending() const { return s_->state == PromiseState::Pending; }
  bool IsResolved() const { return s_->state == PromiseState::Resolved; }
  bool IsRejected() const { return s_->state == PromiseState::Rejected; }
  // The value of a resolved promise.
  template <class U = T>
    requires(!std::is_void_v<U>)
  const U& value() const { return *s_->value; }
  const std::string& reason() const { return s_->reason; }

  // `fn` takes the value (nothing for Promise<void>) and may return nothing,
  // a value, or a promise to wait for.
  // Continuations live inside the state and hold it weakly: a promise that
  // never settles must not keep itself alive through its own continuations.
  template <class F>
  auto Then(F&& fn) const {
    using R = typename promise_detail::ResultOf<T, std::decay_t<F>>::type;
    using Traits = promise_detail::IsPromise<std::decay_t<R>>;
    if constexpr (Traits::value) {
      return Chain<typename Traits::Value>(std::forward<F>(fn), [](auto& s, auto& f, auto& next) {
        Promise<typename Traits::Value> inner = CallOn(s, f);
        inner.Forward(next);
      });
    } else if constexpr (std::is_void_v<R>) {
      return Chain<void>(std::forward<F>(fn), [](auto& s, auto& f, auto& next) {
        CallOn(s, f);
        next.Resolve();
      });
    } else {
      return Chain<std::decay_t<R>>(std::forward<F>(fn),
                                    [](auto& s, auto& f, auto& next) { next.Resolve(CallOn(s, f)); });
    }
  }

  // Runs on rejection (here or anywhere up the chain); the reason is passed.
  const Promise& Catch(std::function<void(const std::string&)> fn) const {
    std::weak_ptr<promise_detail::State<T>> w = s_;
    s_->Whenever([w, fn = std::move(fn)] {
      auto s = w.lock();
      if (!s) return;
      if (s->state == PromiseState::Rejected && fn) fn(s->reason);
    });
    return *this;
  }
  // Runs once settled, either way.
  const Promise& Finally(std::function<void()> fn) const {
    s_->Whenever(std::move(fn));
    return *this;
  }

  // Settles `other` the way this one settles.
  template <class U>
  void Forward(Promise<U> other) const {
    std::weak_ptr<promise_detail::State<T>> w = s_;
    s_->Whenever([w, other]() mutable {
      auto s = w.lock();
      if (!s) return;
      if (s->state == PromiseState::Rejected) other.Reject(s->reason);
      else if constexpr (std::is_void_v<T> || std::is_void_v<U>) other.Resolve();
      else other.Resolve(*s->value);
    });
  }

  // For a routine: co_await promise.Wait() until it is settled.
  WaitUntil Wait() const {
    auto s = s_;
    return WaitUntil{[s] { return s->state != PromiseState::Pending; }};
  }

  friend bool operator==(const Promise& a, const Promise& b) { return a.s_ == b.s_; }

 private:
  template <class U>
  friend class Promise;
  // A continuation that passes a rejection down to `next` and otherwise lets
  // `settle` run `fn` and settle `next` from its result.
  template <class U, class F, class Settle>
  Promise<U> Chain(F&& fn, Settle settle) const {
    Promise<U> next;
    std::weak_ptr<promise_detail::State<T>> w = s_;
    s_->Whenever([w, next, fn = std::forward<F>(fn), settle]() mutable {
      auto s = w.lock();
      if (!s) return;
      if (s->state == PromiseState::Rejected) {
        next.Reject(s->reason);
        return;
      }
      try {
        settle(*s, fn, next);
      } catch (...) {
        const std::exception_ptr fault = std::current_exception();
        FaultGuard::Report(nullptr, FaultCall::Promise, fault);
        next.Reject(FaultGuard::MessageOf(fault));
      }
    });
    return next;
  }
  template <class F>
  static auto CallOn(promise_detail::State<T>& s, F& fn) {
    if constexpr (std::is_void_v<T>) return fn();
    else return fn(*s.value);
  }
  std::shared_ptr<promise_detail::State<T>> s_;
};

}  // namespace engine
