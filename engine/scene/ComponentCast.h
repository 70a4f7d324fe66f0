#pragma once
// ComponentAs<T>(c): the component as a T, or none. Look-ups by type ask
// this of every component they pass, so the answer for each pair of T and a
// component's own type is worked out once (with dynamic_cast) and then read
// from a table indexed by the engine's type ids: no hierarchy walk and no
// type-name compare per call. T may be a component class or an interface a
// component implements (an event handler, a layout element).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"

namespace engine {

namespace cast_detail {

// Types beyond this many entries fall back to dynamic_cast.
inline constexpr std::size_t kTableSize = 4096;

// 0: not known yet, 1: is a T, -1: is not. Relaxed atomics: two threads
// working out the same answer write the same value.
template <class T>
inline std::atomic<std::int8_t> verdicts[kTableSize];

}  // namespace cast_detail

template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    const TypeInfo* type = c->madeAs();
    if (!type || type->index >= cast_detail::kTableSize) return dynamic_cast<T*>(c);
    std::atomic<std::int8_t>& slot = cast_detail::verdicts<T>[type->index];
    std::int8_t verdict = slot.load(std::memory_order_relaxed);
    if (verdict == 0) {
      T* answer = dynamic_cast<T*>(c);
      // Only an entry that is the component's own C++ type speaks for every
      // component made from it.
      if (type->cppType != typeid(*c)) return answer;
      slot.store(answer ? 1 : -1, std::memory_order_relaxed);
      return answer;
    }
    if (verdict < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);  // an interface beside Component
  }
}

template <class T>
const T* ComponentAs(const Component* c) {
  return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine
