#pragma once
// An ordered pile of components with a capacity: the last pushed is the top.
// Items are held as references, so a piece destroyed while stacked simply
// leaves the pile: it is dropped before anything counts or lays out.
#include <algorithm>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/StackChangedEventArgs.h"

template <class T>
class StackController : public engine::Behaviour {
 public:
  engine::EventHandler<StackChangedEventArgs<T>> OnStackChanged;

  // -1: unlimited.
  virtual int Size() const { return -1; }

  // False, changing nothing, when the stack is full or already holds the item.
  virtual bool Push(T* item) {
    if (!item || HasMaxItems() || std::find(items.begin(), items.end(), item) != items.end()) return false;
    items.push_back(item);
    OnAddItem(item);
    UpdateStack();
    if (!OnStackChanged.empty()) OnStackChanged.Invoke(this, StackChangedEventArgs<T>({item}));
    return true;
  }
  // The top item, taken off; none when empty.
  virtual T* Pop() {
    DropGone();
    if (items.empty()) return nullptr;
    T* item = items.back().get();
    Remove(item);
    return item;
  }
  // Removing what is not in the stack changes nothing and raises nothing.
  virtual void Remove(T* item) {
    auto at = std::find(items.begin(), items.end(), item);
    if (!item || at == items.end()) return;
    items.erase(at);
    OnRemoveItem(item);
    UpdateStack();
    OnStackChanged.Invoke(this, StackChangedEventArgs<T>({}, {item}));
  }

  int Count() const {
    DropGone();
    return static_cast<int>(items.size());
  }
  // Index 0 is the bottom.
  T* GetItemAt(int index) const {
    DropGone();
    return items.at(static_cast<std::size_t>(index)).get();
  }
  bool IsEmpty() const { return Count() == 0; }
  // Full also when the size was lowered below the count afterwards.
  bool HasMaxItems() const { return Size() >= 0 && Count() >= Size(); }
  bool CanFit(int numItems) const {
    if (Size() == 0) return false;
    if (Size() < 0) return true;
    return Size() >= Count() + numItems;
  }

 protected:
  virtual void OnAddItem(T* item) { (void)item; }
  virtual void OnRemoveItem(T* item) { (void)item; }
  virtual void UpdateStack() {}

  void DropGone() const { engine::DropDead(items); }

  mutable std::vector<engine::Ref<T>> items;
};
