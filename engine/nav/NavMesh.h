#pragma once
// The current world's navigation: data sets added at run time (several may
// coexist) and queries on them.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPathStatus.h"

namespace engine {

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

struct NavMeshPath {
  std::vector<Vector3> corners;
  // Complete: reaches the end (taken onto the mesh); partial: the end cannot
  // be reached and the corners lead as near to it as the ground goes.
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

struct NavMeshDataInstance {
  int id = 0;
  bool valid() const;
  void Remove();
};

class NavMesh {
 public:
  static NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data);
  static void RemoveNavMeshData(NavMeshDataInstance& instance);
  static void RemoveAllNavMeshData();
  // The nearest point on any data set within maxDistance of `position`.
  static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance);
  // A path of corners on the data set under `from`, from `from` to `to` (an
  // end off the mesh is taken at the nearest polygon); false, with an invalid
  // status, when there is no mesh near either end.
  static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

}  // namespace engine
