/*
 * Keeps finished bakes in one process-wide list behind a mutex, ordered from least to most
 * recently used. Find moves a hit to the back and Put appends there, so the front entry is the one
 * to drop: with A, B, C stored, finding A leaves B, C, A.
 */
#include "engine/nav/NavMeshBakeCache.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Entry {
  NavMeshBakeKey key;
  std::shared_ptr<const NavMeshTiles> tiles;
};

// Most recently used last; a handful of entries, so a list scan is enough.
struct Store {
  std::mutex lock;
  std::vector<Entry> entries;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

std::shared_ptr<const NavMeshTiles> NavMeshBakeCache::Find(const NavMeshBakeKey& key) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.key == key; });
  if (it == s.entries.end()) return nullptr;
  std::rotate(it, it + 1, s.entries.end());
  return s.entries.back().tiles;
}

void NavMeshBakeCache::Put(const NavMeshBakeKey& key, std::shared_ptr<const NavMeshTiles> tiles) {
  if (!tiles) return;
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  // Removing an equal key first makes a repeated Put replace its own entry, and a full list then
  // loses no other bake.
  std::erase_if(s.entries, [&](const Entry& e) { return e.key == key; });
  if (s.entries.size() >= static_cast<std::size_t>(kCapacity)) s.entries.erase(s.entries.begin());
  s.entries.push_back({key, std::move(tiles)});
}

void NavMeshBakeCache::Clear() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  s.entries.clear();
}

}  // namespace engine
