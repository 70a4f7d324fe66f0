#include "engine/nav/NavMeshBakeKey.h"

#include <cstdint>

#include "DetourNavMesh.h"

namespace engine {

namespace {

// Raise whenever the build itself changes what it makes from the same
// inputs (its fixed choices, the library's version): old keys then no
// longer match and their files are baked afresh.
constexpr char kBuildVersion[] = "navigation build 1";

}  // namespace

NavMeshBakeKey NavMeshBakeKey::Of(const NavMeshBuildSettings& s, const std::vector<NavMeshBuildSource>& sources,
                                  const Bounds& localBounds, const Vector3& position, const Quaternion& rotation) {
  Sha256 h;
  h.Add(kBuildVersion, sizeof kBuildVersion);
  h.AddValue(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
  // Field by field, never whole structs: padding bytes are not values.
  h.AddValue(static_cast<std::int32_t>(s.agentTypeID));
  for (float f : {s.agentRadius, s.agentHeight, s.agentSlope, s.agentClimb, s.minRegionArea, s.voxelSize})
    h.AddValue(f);
  h.AddValue(static_cast<std::uint8_t>(s.overrideVoxelSize));
  h.AddValue(static_cast<std::uint8_t>(s.overrideTileSize));
  h.AddValue(static_cast<std::int32_t>(s.tileSize));
  for (const Vector3& v : {localBounds.center, localBounds.extents, position})
    for (float f : {v.x, v.y, v.z}) h.AddValue(f);
  for (float f : {rotation.x, rotation.y, rotation.z, rotation.w}) h.AddValue(f);
  h.AddValue(static_cast<std::uint64_t>(sources.size()));
  for (const NavMeshBuildSource& src : sources) {
    h.AddValue(static_cast<std::int32_t>(src.area));
    h.Add(src.transform.m, sizeof src.transform.m);
    const std::uint64_t verts = src.sourceObject ? src.sourceObject->vertices.size() : 0;
    const std::uint64_t tris = src.sourceObject ? src.sourceObject->triangles.size() : 0;
    h.AddValue(verts);
    h.AddValue(tris);
    if (!src.sourceObject) continue;
    // Whole arrays at once: a road has tens of thousands of vertices.
    static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(int) == sizeof(std::int32_t));
    h.Add(src.sourceObject->vertices.data(), verts * sizeof(Vector3));
    h.Add(src.sourceObject->triangles.data(), tris * sizeof(int));
  }
  return {h.Finish()};
}

}  // namespace engine
