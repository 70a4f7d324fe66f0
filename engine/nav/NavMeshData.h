#pragma once
// Built navigation data: polygons for one agent type over some bounds, in
// world space. Shared by the world's navigation once added.
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;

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

  // False for data built from no usable geometry: nothing can walk on it.
  bool hasPolygons() const { return polygons_ > 0; }
  int polygonCount() const { return polygons_; }

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }

 private:
  friend class NavMeshBuilder;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int polygons_ = 0;
};

}  // namespace engine
