#pragma once
// What one change of a stack added and removed.
#include <vector>

#include "engine/events/Event.h"

template <class T>
struct StackChangedEventArgs : engine::EventArgs {
  std::vector<T*> added;
  std::vector<T*> removed;

  StackChangedEventArgs() = default;
  explicit StackChangedEventArgs(std::vector<T*> addedItems, std::vector<T*> removedItems = {})
      : added(std::move(addedItems)), removed(std::move(removedItems)) {}
};
