#pragma once
// The equality that change tracking uses: a value's own equality, except
// that two NaNs count as the same float (so a NaN never re-validates forever)
// and references compare the objects they point at (two nones are equal).
#include <cmath>
#include <type_traits>

namespace IdleFramework {

struct PropertyEquality {
  template <class T>
  static bool Equal(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) return a == b || (std::isnan(a) && std::isnan(b));
    else return a == b;
  }
};

}  // namespace IdleFramework
