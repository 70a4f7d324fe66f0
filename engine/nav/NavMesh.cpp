#include "engine/nav/NavMesh.h"

#include <cmath>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
NavigationWorld& Nav() { return World::Current().System<NavigationWorld>(); }
}  // namespace

bool NavMeshDataInstance::valid() const { return id != 0 && World::HasCurrent() && Nav().Has(id); }

void NavMeshDataInstance::Remove() {
  if (id != 0 && World::HasCurrent()) Nav().Remove(id);
  id = 0;
}

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) { return {Nav().Add(std::move(data))}; }

void NavMesh::RemoveNavMeshData(NavMeshDataInstance& instance) { instance.Remove(); }

void NavMesh::RemoveAllNavMeshData() { Nav().RemoveAll(); }

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit();
  if (!(maxDistance > 0)) return false;
  NavigationWorld::Location loc;
  if (!Nav().Nearest(position, Vector3(maxDistance, maxDistance, maxDistance), loc)) return false;
  float d = (loc.point - position).magnitude();
  if (d > maxDistance) return false;
  hit.position = loc.point;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path = NavMeshPath();
  NavigationWorld::Location a, b;
  Vector3 ext(1, 2, 1);
  if (!Nav().Nearest(from, ext, a) || !Nav().Nearest(to, ext, b) || a.data != b.data) return false;
  dtNavMeshQuery* q = a.data->query();
  dtQueryFilter filter;
  dtPolyRef polys[256];
  int npolys = 0;
  float s[3] = {a.point.x, a.point.y, a.point.z}, e[3] = {b.point.x, b.point.y, b.point.z};
  if (dtStatusFailed(q->findPath(a.poly, b.poly, s, e, &filter, polys, &npolys, 256)) || npolys == 0) return false;
  path.complete = polys[npolys - 1] == b.poly;
  if (!path.complete) q->closestPointOnPoly(polys[npolys - 1], e, e, nullptr);
  float straight[256 * 3];
  int n = 0;
  q->findStraightPath(s, e, polys, npolys, straight, nullptr, nullptr, &n, 256);
  for (int i = 0; i < n; ++i) path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return n > 0;
}

}  // namespace engine
