#pragma once
// Flags of an enumeration value, from the members the enumeration registered.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/reflect/EnumInfo.h"

class EnumExtensions {
 public:
  // Every declared member v with all of v's bits set in e, in ascending order
  // of value; a zero member is always included.
  template <class E>
  static std::vector<E> GetFlags(E e) {
    static_assert(std::is_enum_v<E>);
    std::vector<E> out;
    const engine::EnumInfo* info = engine::EnumOf<E>();
    if (!info) return out;
    auto members = info->members;
    std::stable_sort(members.begin(), members.end(), [](auto& a, auto& b) { return a.second < b.second; });
    long long bits = static_cast<long long>(e);
    for (auto& [name, v] : members)
      if ((bits & v) == v) out.push_back(static_cast<E>(v));
    return out;
  }
};
