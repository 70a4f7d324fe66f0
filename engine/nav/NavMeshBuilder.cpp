#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "Recast.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Clamps a setting into its range, warning when it had to.
float Sane(float v, float lo, float hi, const char* name) {
  float fixed = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  if (fixed != v)
    Log::Warning(std::string("Navigation build: ") + name + " " + std::to_string(v) + " is out of range; using " +
                 std::to_string(fixed));
  return fixed;
}

template <class T, void (*Free)(T*)>
struct Owned {
  T* p = nullptr;
  ~Owned() { Free(p); }
};

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& in,
                                                              const std::vector<NavMeshBuildSource>& sources,
                                                              const Bounds& localBounds, const Vector3& position,
                                                              const Quaternion& rotation) {
  auto data = std::make_shared<NavMeshData>();
  data->position = position;
  data->rotation = rotation;
  data->agentTypeID = in.agentTypeID;

  NavMeshBuildSettings s = in;
  s.agentRadius = Sane(s.agentRadius, 0.0f, 100.0f, "agent radius");
  s.agentHeight = Sane(s.agentHeight, 0.01f, 100.0f, "agent height");
  s.agentSlope = Sane(s.agentSlope, 0.0f, 89.9f, "agent slope");
  s.agentClimb = Sane(s.agentClimb, 0.0f, s.agentHeight, "agent climb");
  s.minRegionArea = Sane(s.minRegionArea, 0.0f, 1e6f, "minimum region area");
  float cs = Sane(s.EffectiveVoxelSize(), 0.01f, 10.0f, "voxel size");
  float ch = cs * 0.5f;

  // The bounds box in world space (as an axis-aligned box around the turned one).
  Vector3 ax = rotation * Vector3::right(), ay = rotation * Vector3::up(), az = rotation * Vector3::forward();
  Vector3 e = localBounds.extents;
  Vector3 we(std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
             std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
             std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z);
  Vector3 wc = position + rotation * localBounds.center;
  Vector3 limitMin = wc - we, limitMax = wc + we;

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<bool> blocking;
  bool any = false;
  Vector3 gmin, gmax;
  for (const NavMeshBuildSource& src : sources) {
    if (!src.sourceObject) continue;
    const Mesh& m = *src.sourceObject;
    int base = static_cast<int>(verts.size() / 3);
    int n = static_cast<int>(m.vertices.size());
    for (const Vector3& v : m.vertices) {
      Vector3 w = src.transform.MultiplyPoint3x4(v);
      verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      // Clockwise from the front in our left-handed space gives the builder an upward normal as it is.
      tris.insert(tris.end(), {base + a, base + b, base + c});
      blocking.push_back(src.area == 1);
      for (int k : {a, b, c}) {
        Vector3 w = src.transform.MultiplyPoint3x4(m.vertices[k]);
        if (!any) gmin = gmax = w;
        gmin = Vector3::Min(gmin, w);
        gmax = Vector3::Max(gmax, w);
        any = true;
      }
    }
  }
  data->sourceBounds = Bounds::FromMinMax(gmin, gmax);
  if (!any) return data;
  Vector3 bmin = Vector3::Max(gmin, limitMin), bmax = Vector3::Min(gmax, limitMax);
  if (bmin.x >= bmax.x || bmin.z >= bmax.z || bmin.y > bmax.y) return data;
  bmax.y += s.agentHeight;

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs) * 0.01f) + 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cs * 6;
  cfg.detailSampleMaxError = ch;
  float bminA[3] = {bmin.x, bmin.y, bmin.z}, bmaxA[3] = {bmax.x, bmax.y, bmax.z};
  rcVcopy(cfg.bmin, bminA);
  rcVcopy(cfg.bmax, bmaxA);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
  if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Warning("Navigation build: out of memory for the height field");
    return data;
  }
  int ntris = static_cast<int>(tris.size() / 3), nverts = static_cast<int>(verts.size() / 3);
  areas.assign(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  for (int i = 0; i < ntris; ++i)
    if (blocking[i]) areas[i] = RC_NULL_AREA;
  rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *hf.p, cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p)) return data;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return data;
  if (!rcBuildDistanceField(&ctx, *chf.p)) return data;
  if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return data;
  Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
  if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) return data;
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return data;
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return data;
  if (pmesh.p->npolys == 0) return data;
  if (pmesh.p->nverts >= 0xffff) {
    Log::Warning("Navigation build: the area is too detailed for one tile (" + std::to_string(pmesh.p->nverts) +
                 " vertices); use a larger voxel size");
    return data;
  }
  for (int i = 0; i < pmesh.p->npolys; ++i) {
    if (pmesh.p->areas[i] == RC_WALKABLE_AREA) pmesh.p->areas[i] = 0;
    pmesh.p->flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
    Log::Warning("Navigation build: the polygons could not be packed");
    return data;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
    dtFree(navData);
    dtFreeNavMesh(mesh);
    return data;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, 2048))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return data;
  }
  data->mesh_ = mesh;
  data->query_ = query;
  data->polygons_ = pmesh.p->npolys;
  return data;
}

}  // namespace engine
