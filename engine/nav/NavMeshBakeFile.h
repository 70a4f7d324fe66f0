#pragma once
// Baked navigation data in a file shipped with a level, so that the level's
// first load does not bake: the key of the inputs it was baked from, the
// tiles, and a SHA-256 of all of it at the end. Reading checks everything
// it can (the format, the checksum, every tile's header against its size
// and the grid, the indices inside each tile) and reports what is wrong
// rather than hand damaged data to the queries. Numbers are stored as the
// machine holds them, as the tiles themselves are.
#include <memory>
#include <string>

#include "engine/nav/NavMeshBakeKey.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

class NavMeshBakeFile {
 public:
  struct Contents {
    NavMeshBakeKey key;
    std::shared_ptr<const NavMeshTiles> tiles;
  };

  static std::string Encode(const NavMeshBakeKey& key, const NavMeshTiles& tiles);
  // Null tiles, with `problem` saying what is wrong, for anything unsound.
  static Contents Decode(const std::string& bytes, std::string& problem);

  // Empty on success, else what failed (naming the file). Written atomically.
  static std::string Write(const std::string& path, const NavMeshBakeKey& key, const NavMeshTiles& tiles);
  // Null tiles with `problem` (naming nothing: the caller names the file)
  // when it is missing, unreadable or unsound.
  static Contents Read(const std::string& path, std::string& problem);
};

}  // namespace engine
