#pragma once
// Built navigation data: polygons for one agent type over some bounds, in
// world space, laid out in square tiles so that a level of any length fits
// (one tile holds at most 65535 vertices). Shared by the world's navigation
// once added.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavOwned.h"

class dtNavMesh;
class dtNavMeshQuery;
void dtFreeNavMesh(dtNavMesh* navmesh);
void dtFreeNavMeshQuery(dtNavMeshQuery* query);

namespace engine {

class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Bounds sourceBounds;
  int agentTypeID = 0;
  float agentRadius = 0.5f;  // the radius it was built for

  // False for data built from no usable geometry: nothing can walk on it.
  bool hasPolygons() const { return polygons_ > 0; }
  int polygonCount() const { return polygons_; }
  int tileCount() const { return tiles_; }

  dtNavMesh* mesh() const { return mesh_.get(); }
  dtNavMeshQuery* query() const { return query_.get(); }

  // Polygons joined by walkable edges share an island; a destination on
  // another island cannot be reached, which is known at once instead of
  // after a search over the whole mesh. -1 for an unknown polygon.
  int Island(unsigned long long poly) const;
  // The polygon and point nearest to `point`, looked for near it first and
  // then ever wider (up to 32 units): a destination a little off the mesh is
  // taken at the nearest walkable place. False when there is none.
  bool Snap(const Vector3& point, unsigned long long& poly, Vector3& onMesh) const;

 private:
  friend struct NavMeshTiles;
  void FindIslands();

  // The query refers to the mesh, so it is declared after it and freed first.
  NavOwned<dtNavMesh, dtFreeNavMesh> mesh_;
  NavOwned<dtNavMeshQuery, dtFreeNavMeshQuery> query_;
  int polygons_ = 0;
  int tiles_ = 0;
  std::vector<std::vector<int>> islands_;  // by tile index, then polygon index
};

}  // namespace engine
