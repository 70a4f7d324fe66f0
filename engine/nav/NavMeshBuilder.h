#pragma once
// Builds navigation data at run time from mesh sources (levels are spawned
// at run time and cannot carry prepared data). The area is cut into square
// tiles of the settings' tile size, built one by one and stitched at their
// edges, so a long road is walkable from end to end.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

class NavMeshBuilder {
 public:
  // `localBounds` is relative to `position` and `rotation`; only geometry
  // inside it is used. Bad settings are clamped with a warning; a failed
  // build step is logged with its tile and sizes and leaves that tile out.
  // Never null: without usable geometry the data has no polygons.
  static std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                       const std::vector<NavMeshBuildSource>& sources,
                                                       const Bounds& localBounds, const Vector3& position,
                                                       const Quaternion& rotation);
  // The same build as packed tiles, before they are made walkable: what the
  // bake cache and baked files keep.
  static NavMeshTiles BuildTiles(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                                 const Bounds& localBounds, const Vector3& position, const Quaternion& rotation);
};

}  // namespace engine
