#pragma once
// One owner type for everything the navigation libraries allocate (height
// fields, contour sets, the built mesh, its query, the crowd): each comes with
// its own free function, and forgetting one on an early return is how builds
// used to leak.
#include <memory>

namespace engine {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

template <class T, auto Free>
using NavOwned = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace engine
