#pragma once
// The name of one bake's result: a SHA-256 of everything the bake reads
// (the settings, each source's vertices, triangles, matrix and area, the
// bounds, position and rotation) and of the build's own version. Equal keys
// mean a bake would give the same data, so a cached or baked-file copy can
// stand in for it.
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"
#include "engine/nav/Sha256.h"

namespace engine {

struct NavMeshBakeKey {
  Sha256::Digest digest{};

  static NavMeshBakeKey Of(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                           const Bounds& localBounds, const Vector3& position, const Quaternion& rotation);
  std::string Hex() const { return Sha256::Hex(digest); }
  bool operator==(const NavMeshBakeKey& o) const { return digest == o.digest; }
};

}  // namespace engine
