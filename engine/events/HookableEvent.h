#pragma once
// Designer-wired events: a list of persistent calls loaded from data (target,
// method name, optional constant argument) plus listeners added in code.
// Invoke calls the persistent ones first, in order.
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  // Empty: the event's own argument (if any) is passed on.
  MethodArg argument;
  // A constant argument that is an object (kept as a reference).
  Ref<Object> objectArgument;
};

class HookableEventBase {
 public:
  std::vector<PersistentCall> persistentCalls;
  std::size_t persistentCallCount() const { return persistentCalls.size(); }
  void AddPersistentCall(Ref<Object> target, std::string method, MethodArg argument = {});

 protected:
  // Calls each live persistent target's method; a missing method was caught at load.
  void InvokePersistent(const MethodArg& eventArg) const;
};

template <class... Args>
class HookableEvent : public HookableEventBase {
  // Persistent calls take one argument: the event's first one, unless the
  // call carries a constant.

 public:
  ListenerToken AddListener(std::function<void(Args...)> fn) { return listeners_.Add(std::move(fn)); }
  template <class T>
  void AddListener(T* obj, void (T::*method)(Args...)) { listeners_.Add(obj, method); }
  void RemoveListener(ListenerToken token) { listeners_.Remove(token); }
  template <class T>
  void RemoveListener(T* obj, void (T::*method)(Args...)) { listeners_.Remove(obj, method); }
  void RemoveAllListeners() { listeners_.Clear(); }

  void Invoke(Args... args) {
    if constexpr (sizeof...(Args) == 0) {
      InvokePersistent(MethodArg{});
    } else {
      InvokePersistent(FirstArg(args...));
    }
    listeners_.Invoke(args...);
  }

 private:
  template <class A, class... Rest>
  static MethodArg FirstArg(const A& a, const Rest&...) { return ToArg(a); }
  template <class A>
  static MethodArg ToArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>) return MethodArg(a);
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return MethodArg(static_cast<int>(a));
    else if constexpr (std::is_floating_point_v<A>) return MethodArg(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<A, std::string>) return MethodArg(std::string(a));
    else if constexpr (std::is_pointer_v<A> && std::is_convertible_v<A, Object*>) return MethodArg(static_cast<Object*>(a));
    else return MethodArg{};
  }
  Event<Args...> listeners_;
};

}  // namespace engine
