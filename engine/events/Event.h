#pragma once
// Plain multicast events. Listeners are added and removed by identity
// (object + member function) or by the token returned for a lambda.
// Adding or removing during a raise is safe: a listener removed during the
// raise is not called any more, one added during the raise waits for the next.
// A listener that throws is logged and the raise goes on to the next one.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/FaultGuard.h"
#include "engine/scene/Object.h"

namespace engine {

using ListenerToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* obj, void (T::*method)(Args...)) {
    Entry e;
    e.fn = [obj, method](Args... a) { (obj->*method)(a...); };
    e.target = obj;
    if constexpr (std::is_base_of_v<Object, T>) e.owner = obj;
    Store(e, method);
    e.token = ++nextToken_;
    entries_.push_back(std::move(e));
  }
  template <class T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    Entry probe;
    Store(probe, method);
    for (auto& e : entries_)
      if (e.fn && e.target == obj && e.methodSize == probe.methodSize &&
          std::memcmp(e.method, probe.method, probe.methodSize) == 0) {
        Kill(e);
        return;
      }
  }
  ListenerToken Add(std::function<void(Args...)> fn) {
    Entry e;
    e.fn = std::move(fn);
    e.token = ++nextToken_;
    entries_.push_back(std::move(e));
    return e.token;
  }
  void Remove(ListenerToken token) {
    for (auto& e : entries_)
      if (e.token == token && e.fn) { Kill(e); return; }
  }
  // Removes every listener bound to this object.
  void RemoveAll(const void* obj) {
    for (auto& e : entries_) if (e.target == obj && e.fn) Kill(e);
  }
  void Clear() {
    for (auto& e : entries_) Kill(e);
  }

  void Invoke(Args... args) {
    ++raising_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].fn) {
        auto fn = entries_[i].fn;  // the listener may remove itself while running
        FaultGuard::Run(entries_[i].owner, FaultCall::EventListener, [&] { fn(args...); });
      }
    }
    if (--raising_ == 0 && dead_) {
      std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
      dead_ = false;
    }
  }
  void operator()(Args... args) { Invoke(args...); }

  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e.fn ? 1 : 0;
    return n;
  }
  bool empty() const { return listenerCount() == 0; }

 private:
  struct Entry {
    std::function<void(Args...)> fn;
    const void* target = nullptr;
    // The listener as an object, to name it when it throws.
    const Object* owner = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    std::size_t methodSize = 0;
    ListenerToken token = 0;
  };
  template <class M>
  static void Store(Entry& e, M method) {
    static_assert(sizeof(M) <= sizeof(e.method));
    std::memcpy(e.method, &method, sizeof(M));
    e.methodSize = sizeof(M);
  }
  void Kill(Entry& e) {
    if (raising_ > 0) { e.fn = nullptr; dead_ = true; return; }
    e.fn = nullptr;
    std::erase_if(entries_, [](const Entry& x) { return !x.fn; });
  }

  std::vector<Entry> entries_;
  ListenerToken nextToken_ = 0;
  int raising_ = 0;
  bool dead_ = false;
};

// The argument-less callback lists (OnDead and the like).
using Callback = Event<>;

// The (sender, args) handlers of the game's plain events.
class Object;
struct EventArgs {};
template <class TArgs = EventArgs>
using EventHandler = Event<Object*, const TArgs&>;

}  // namespace engine
