#pragma once
// The components a system serves (the enabled renderers, cameras, animators,
// agents, canvases...), kept in the order they joined, or in the order of a
// key the system gives each member. Members join and leave at any time, also
// while the list is being walked: one that leaves is not visited any more;
// one that joins is visited in its place, which is the end of the walk under
// way in a list in join order, and the next walk in a keyed list (sorted in
// then). The list holds each member's life record, so a member destroyed
// without leaving is skipped, never called.
//
// Joining and leaving cost a hash look-up and a binary search, so lists of
// thousands of members fill and empty in n log n.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// Where a member stands in a keyed list: ascending `major`, then `minor`.
struct ListKey {
  long long major = 0;
  std::uint64_t minor = 0;
  auto operator<=>(const ListKey&) const = default;
};

template <class T>
class ComponentList {
 public:
  using KeyOf = ListKey (*)(const T&);

  ComponentList() = default;
  // Walked in the order of `keyOf`, taken when a member joins; members that
  // join between two walks are sorted in at the next one.
  explicit ComponentList(KeyOf keyOf) : keyOf_(keyOf) {}

  // False when `member` is none or already in the list.
  bool Add(T* member) {
    if (!member) return false;
    if (auto it = keys_.find(member); it != keys_.end()) {
      Entry* e = Locate(member, it->second);
      if (e && e->alive()) return false;
      // A member that died without leaving, and a new one at its address.
      if (e) Vacate(*e);
      keys_.erase(it);
    }
    Key key{keyOf_ ? keyOf_(*member) : ListKey{}, ++joins_};
    keys_.emplace(member, key);
    items_.push_back(Entry{member, static_cast<const Object*>(member)->life(), key});
    if (!keyOf_) sorted_ = items_.size();  // join order is key order
    return true;
  }

  // False when `member` was not in the list.
  bool Remove(const T* member) {
    auto it = keys_.find(member);
    if (it == keys_.end()) return false;
    const Key key = it->second;
    keys_.erase(it);
    // Members leaving before the many that just joined were sorted in (a
    // tree spawned and destroyed in one frame): sort first, so that each
    // leaving costs a binary search, not a scan of the joiners.
    if (walking_ == 0 && items_.size() - std::min(sorted_, items_.size()) > kLooseJoiners) Tidy();
    if (Entry* e = Locate(member, key)) Vacate(*e);
    if (walking_ == 0 && holes_ * 2 > items_.size()) Tidy();
    return true;
  }

  bool Contains(const T* member) const {
    auto it = keys_.find(member);
    if (it == keys_.end()) return false;
    const Entry* e = const_cast<ComponentList*>(this)->Locate(member, it->second);
    return e && e->alive();
  }

  // Members alive.
  std::size_t size() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Entry& e) { return e.alive(); }));
  }
  bool empty() const { return size() == 0; }

  // Calls fn(T&) for every member, in order. Members that leave during the
  // walk are skipped; members that join during it are visited at its end in
  // a list in join order, and at the next walk in a keyed list.
  template <class Fn>
  void ForEach(Fn&& fn) {
    if (walking_ == 0 && Untidy()) Tidy();
    ++walking_;
    WalkGuard guard{*this};
    const std::size_t keyedEnd = items_.size();
    for (std::size_t i = 0; i < (keyOf_ ? keyedEnd : items_.size()); ++i) {
      if (items_[i].alive()) fn(*items_[i].member);
      else NoteDead(items_[i]);
    }
  }

  // The first member, in order, for which pred(T&) holds; none when no
  // member does.
  template <class Pred>
  T* FindFirst(Pred&& pred) {
    if (walking_ == 0 && Untidy()) Tidy();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i].alive()) NoteDead(items_[i]);
      else if (pred(*items_[i].member)) return items_[i].member;
    }
    return nullptr;
  }

  // A copy of the members alive, in order (for callers that sort them).
  std::vector<T*> Members() {
    std::vector<T*> out;
    out.reserve(items_.size());
    ForEach([&](T& m) { out.push_back(&m); });
    return out;
  }

 private:
  struct Key {
    ListKey order;
    std::uint64_t join = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    T* member = nullptr;
    std::shared_ptr<ObjectLife> life;
    Key key;
    bool alive() const { return life && life->object; }
  };
  struct WalkGuard {
    ComponentList& list;
    ~WalkGuard() {
      if (--list.walking_ == 0 && list.holes_ > 0) list.Tidy();
    }
  };

  // The entry of `member` (joined with `key`): a binary search over the
  // sorted part, then the members that joined since it was sorted.
  Entry* Locate(const T* member, const Key& key) {
    auto sortedEnd = items_.begin() + static_cast<std::ptrdiff_t>(std::min(sorted_, items_.size()));
    auto it = std::lower_bound(items_.begin(), sortedEnd, key, [](const Entry& e, const Key& k) { return e.key < k; });
    if (it != sortedEnd && it->key == key && it->member == member) return &*it;
    for (auto t = sortedEnd; t != items_.end(); ++t)
      if (t->key == key && t->member == member) return &*t;
    return nullptr;
  }

  // Whether a walk has to tidy first: holes to close, or members that joined
  // since the list was last sorted. A list that did not change is walked as
  // it stands.
  bool Untidy() const { return holes_ > 0 || sorted_ < items_.size(); }

  // A member destroyed without leaving, met by a walk: its entry counts as a
  // hole, so the list drops it when the walk is over (or at the next walk).
  void NoteDead(const Entry& e) {
    if (e.life) ++holes_;
  }

  void Vacate(Entry& e) {
    if (!e.life) return;
    e.life.reset();
    ++holes_;
  }

  // Drops the holes (and members destroyed without leaving) and sorts the
  // members that joined since the last walk into place. Never runs during a walk.
  void Tidy() {
    std::size_t sorted = std::min(sorted_, items_.size());
    std::size_t dropped = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Entry& e = items_[i];
      if (!e.alive()) {
        if (e.life) {
          // Destroyed without leaving: forget its key unless its address
          // already belongs to a newer member.
          auto it = keys_.find(e.member);
          if (it != keys_.end() && it->second == e.key) keys_.erase(it);
        }
        if (i < sorted) ++dropped;
        continue;
      }
      if (out != i) items_[out] = std::move(e);
      ++out;
    }
    items_.resize(out);
    holes_ = 0;
    sorted -= dropped;
    if (sorted < items_.size()) {
      auto by = [](const Entry& a, const Entry& b) { return a.key < b.key; };
      auto mid = items_.begin() + static_cast<std::ptrdiff_t>(sorted);
      std::sort(mid, items_.end(), by);
      if (sorted > 0 && by(*mid, *(mid - 1))) std::inplace_merge(items_.begin(), mid, items_.end(), by);
    }
    sorted_ = items_.size();
  }

  static constexpr std::size_t kLooseJoiners = 32;

  std::vector<Entry> items_;
  std::unordered_map<const T*, Key> keys_;
  KeyOf keyOf_ = nullptr;
  std::uint64_t joins_ = 0;
  std::size_t holes_ = 0;
  std::size_t sorted_ = 0;  // items_[0, sorted_) are in key order
  int walking_ = 0;
};

}  // namespace engine
