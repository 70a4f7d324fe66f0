#pragma once
// Where a component stands in the world's hierarchy: scene by scene, roots
// in order, depth first, components in order (the order a whole-world
// search meets them). Lists of components kept in another order (the order
// they joined) use it where the first in the hierarchy must win.
#include <vector>

namespace engine {

class Component;

// True when `a` comes before `b` in the hierarchy.
bool ComesBefore(const Component& a, const Component& b);

// The candidate that comes first in the hierarchy; none for an empty list.
template <class T>
T* FirstInHierarchy(const std::vector<T*>& candidates) {
  T* first = nullptr;
  for (T* c : candidates)
    if (!first || ComesBefore(*c, *first)) first = c;
  return first;
}

}  // namespace engine
