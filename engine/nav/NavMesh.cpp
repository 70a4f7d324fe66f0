/*
 * Forwards navigation calls to the current world's NavigationWorld and turns its answers into hits
 * and paths. Queries first snap a position onto the mesh through Nearest, then work on the data
 * set found there. Added data is known to callers by an id, with 0 meaning none.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
NavigationWorld& Nav() { return World::Current().System<NavigationWorld>(); }
}  // namespace

// The world check comes before Nav(), which needs a current world.
bool NavMeshDataInstance::valid() const { return id != 0 && World::HasCurrent() && Nav().Has(id); }

void NavMeshDataInstance::Remove() {
  if (id != 0 && World::HasCurrent()) Nav().Remove(id);
  // Cleared even without a world, so a second Remove does nothing. Copies of the instance keep
  // their id.
  id = 0;
}

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) { return {Nav().Add(std::move(data))}; }

void NavMesh::RemoveNavMeshData(NavMeshDataInstance& instance) { instance.Remove(); }

void NavMesh::RemoveAllNavMeshData() { Nav().RemoveAll(); }

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit();
  // Written as a negation so that NaN is rejected too.
  if (!(maxDistance > 0)) return false;
  NavigationWorld::Location loc;
  if (!Nav().Nearest(position, Vector3(maxDistance, maxDistance, maxDistance), loc)) return false;
  float d = (loc.point - position).magnitude();
  // The search extent is given per axis, so a point can pass it and still be too far: with
  // maxDistance 1, an offset of (0.9, 0.9, 0) is about 1.27 away.
  if (d > maxDistance) return false;
  hit.position = loc.point;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path = NavMeshPath();
  NavigationWorld::Location a;
  if (!Nav().Nearest(from, Vector3(1, 2, 1), a)) return false;
  const NavMeshData& data = *a.data;
  unsigned long long endRef = 0;
  Vector3 end;
  // The end is snapped on the start's data set, so a path never crosses between sets.
  if (!data.Snap(to, endRef, end)) return false;
  dtNavMeshQuery* q = data.query();
  dtQueryFilter filter;
  constexpr int kMax = 1024;
  std::vector<dtPolyRef> polys(kMax);
  int npolys = 0;
  float s[3] = {a.point.x, a.point.y, a.point.z}, e[3] = {end.x, end.y, end.z};
  if (dtStatusFailed(q->findPath(static_cast<dtPolyRef>(a.poly), static_cast<dtPolyRef>(endRef), s, e, &filter,
                                 polys.data(), &npolys, kMax)) ||
      npolys == 0)
    return false;
  // findPath can succeed with a route that only approaches the end, so islands are compared to
  // tell the two cases apart.
  path.status = data.Island(a.poly) == data.Island(endRef) ? NavMeshPathStatus::PathComplete
                                                           : NavMeshPathStatus::PathPartial;
  // When the route stops short, the goal moves onto the last polygon reached.
  if (polys[npolys - 1] != endRef) q->closestPointOnPoly(polys[npolys - 1], e, e, nullptr);
  std::vector<float> straight(kMax * 3);
  int n = 0;
  q->findStraightPath(s, e, polys.data(), npolys, straight.data(), nullptr, nullptr, &n, kMax);
  for (int i = 0; i < n; ++i) path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  // The status was set before the corners were known, so it is withdrawn if none came out.
  if (n == 0) path.status = NavMeshPathStatus::PathInvalid;
  return n > 0;
}

}  // namespace engine
