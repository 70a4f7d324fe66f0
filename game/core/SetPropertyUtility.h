#pragma once
// Setters that report whether the value changed, for properties that raise
// a change notification.
#include <concepts>
#include <utility>

class SetPropertyUtility {
 public:
  // For reference-like values (pointers, Refs): false when both are none or
  // when the current one equals the new one by the pointee's own equality.
  template <class T>
  static bool SetClass(T& currentValue, T newValue) {
    auto* cur = Raw(currentValue);
    auto* nxt = Raw(newValue);
    if (!cur && !nxt) return false;
    if (cur && Same(*cur, nxt)) return false;
    currentValue = std::move(newValue);
    return true;
  }

  template <class T>
  static bool SetStruct(T& currentValue, T newValue) {
    if (currentValue == newValue) return false;
    currentValue = std::move(newValue);
    return true;
  }

 private:
  template <class P> static auto* Raw(P* p) { return p; }
  template <class R> static auto* Raw(const R& r) { return r.get(); }
  template <class U, class V>
  static bool Same(const U& cur, const V* nxt) {
    if (!nxt) return false;
    if constexpr (std::equality_comparable_with<const U&, const V&>) return cur == *nxt;
    else return static_cast<const void*>(&cur) == static_cast<const void*>(nxt);
  }
};
