#pragma once
// Plain multicast events. Listeners are added and removed by identity
// (object + member function) or by the token returned for a lambda.
// A listener that is an engine object (a component, a data asset), or a
// lambda added with the object it belongs to, is held by that object's life
// record: once the object is destroyed it is never called again and leaves
// the list, whether or not anybody removed it.
// Adding or removing during a raise is safe: a listener removed during the
// raise is not called any more, one added during the raise waits for the next.
// A listener that throws is logged and the raise goes on to the next one.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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
    if constexpr (std::is_base_of_v<Object, T>) Bind(e, obj);
    Store(e, method);
    Push(std::move(e));
  }
  template <class T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    Entry probe;
    Store(probe, method);
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (!e.dead && e.target == obj && e.methodSize == probe.methodSize &&
            std::memcmp(e.method, probe.method, probe.methodSize) == 0) {
          Kill(e);
          return;
        }
  }
  ListenerToken Add(std::function<void(Args...)> fn) {
    Entry e;
    e.fn = std::move(fn);
    return Push(std::move(e));
  }
  // A lambda that belongs to `owner`: dropped when the owner is destroyed.
  ListenerToken Add(const Object& owner, std::function<void(Args...)> fn) {
    Entry e;
    e.fn = std::move(fn);
    e.target = &owner;
    Bind(e, &owner);
    return Push(std::move(e));
  }
  void Remove(ListenerToken token) {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (e.token == token && !e.dead) {
          Kill(e);
          return;
        }
  }
  // Removes every listener bound to this object.
  void RemoveAll(const void* obj) {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (e.target == obj) e.dead = true;
    Dirty();
  }
  void Clear() {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list) e.dead = true;
    Dirty();
  }

  void Invoke(Args... args) {
    ++raising_;
    // Listeners added now wait in pending_, so entries_ does not move while
    // a listener of it runs.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.dead) continue;
      if (e.life && !e.life->object) {
        // Its object is gone: it leaves without being called.
        Kill(e);
        continue;
      }
      FaultGuard::Run(e.owner, FaultCall::EventListener, [&] { e.fn(args...); });
    }
    if (--raising_ == 0 && (dirty_ || !pending_.empty())) Settle();
  }
  void operator()(Args... args) { Invoke(args...); }

  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list) n += Listening(e) ? 1 : 0;
    return n;
  }
  bool empty() const {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (Listening(e)) return false;
    return true;
  }

 private:
  struct Entry {
    std::function<void(Args...)> fn;
    const void* target = nullptr;
    // The listener as an object, to name it when it throws.
    const Object* owner = nullptr;
    // The listening object's life record: the entry is void once it reads none.
    std::shared_ptr<ObjectLife> life;
    unsigned char method[2 * sizeof(void*)] = {};
    std::size_t methodSize = 0;
    ListenerToken token = 0;
    bool dead = false;
  };
  static bool Listening(const Entry& e) { return !e.dead && !(e.life && !e.life->object); }
  static void Bind(Entry& e, const Object* obj) {
    e.owner = obj;
    e.life = obj->life();
  }
  template <class M>
  static void Store(Entry& e, M method) {
    static_assert(sizeof(M) <= sizeof(e.method));
    std::memcpy(e.method, &method, sizeof(M));
    e.methodSize = sizeof(M);
  }
  ListenerToken Push(Entry e) {
    e.token = ++nextToken_;
    const ListenerToken token = e.token;
    if (raising_ > 0) pending_.push_back(std::move(e));
    else entries_.push_back(std::move(e));
    // Listeners of objects that were destroyed without removing themselves
    // must not pile up in an event nobody raises.
    if (++sinceSweep_ >= 64 && raising_ == 0) Settle();
    return token;
  }
  void Kill(Entry& e) {
    e.dead = true;
    Dirty();
  }
  void Dirty() {
    dirty_ = true;
    if (raising_ == 0) Settle();
  }
  // Drops dead and void entries and lets the waiting ones in; only between raises.
  void Settle() {
    sinceSweep_ = 0;
    std::erase_if(entries_, [](const Entry& x) { return !Listening(x); });
    for (auto& e : pending_)
      if (Listening(e)) entries_.push_back(std::move(e));
    pending_.clear();
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  ListenerToken nextToken_ = 0;
  int raising_ = 0;
  int sinceSweep_ = 0;
  bool dirty_ = false;
};

// The argument-less callback lists (OnDead and the like).
using Callback = Event<>;

// The (sender, args) handlers of the game's plain events.
class Object;
struct EventArgs {};
template <class TArgs = EventArgs>
using EventHandler = Event<Object*, const TArgs&>;

}  // namespace engine
