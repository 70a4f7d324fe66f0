#pragma once
// The bakes this process has made or read, by key, so that a retry or the
// next load of the same level does not bake again. Holds the most recent
// few (a level's tiles are a few hundred kilobytes); safe on any thread, for
// worlds run side by side.
#include <memory>

#include "engine/nav/NavMeshBakeKey.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

class NavMeshBakeCache {
 public:
  // Bakes kept; the one used longest ago goes first.
  static constexpr int kCapacity = 16;

  static std::shared_ptr<const NavMeshTiles> Find(const NavMeshBakeKey& key);
  static void Put(const NavMeshBakeKey& key, std::shared_ptr<const NavMeshTiles> tiles);
  static void Clear();
};

}  // namespace engine
