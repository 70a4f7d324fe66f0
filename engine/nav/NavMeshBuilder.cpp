/*
 * Bakes source meshes into packed Detour tiles. BuildTiles clamps the settings, gathers all
 * triangles in world space, clips their box to the requested bounds and splits it into a grid;
 * BuildTile then takes each grid cell through Recast's steps from voxels to polygons. Worker
 * threads share the geometry read-only and write only to the slots of the tile they drew, so the
 * results can be collected in tile order after the join. BuildNavMeshData is the same bake
 * followed by Assemble.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DetourNavMeshBuilder.h"
#include "DetourAlloc.h"
#include "Recast.h"
#include "engine/nav/NavBuildContext.h"
#include "engine/nav/NavMeshData.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Clamps a setting into its range, warning when it had to.
float Sane(float v, float lo, float hi, const char* name) {
  // Infinity and NaN both go to the low end, since clamp has no useful answer for NaN.
  float fixed = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  // NaN differs from every number, so this test reports it too.
  if (fixed != v)
    Log::Warning(std::string("Navigation build: ") + name + " " + std::to_string(v) + " is out of range; using " +
                 std::to_string(fixed));
  return fixed;
}

constexpr int kTileAndPolyBits = NavMeshTiles::kTileAndPolyBits;
constexpr int kMaxTileBits = NavMeshTiles::kMaxTileBits;
// Threads a build uses at most: a level's few dozen tiles gain little from
// more, and several games may be running at once (the balance report).
constexpr int kBuildThreads = 4;

// The sources in world space, with each triangle's footprint so that a tile
// rasterizes only the triangles that reach into it.
struct Geometry {
  // The arrays run in step: three indices in tris, one entry in blocking and four floats in
  // footprints per triangle. Only areas is filled later, by BuildTiles, once the slope limit is
  // known.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<bool> blocking;
  std::vector<float> footprints;  // min x, min z, max x, max z per triangle
  // Meaningful only when any is true; they span the accepted triangles, so a vertex no triangle
  // uses does not widen them.
  Vector3 min, max;
  bool any = false;

  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
  int vertexCount() const { return static_cast<int>(verts.size() / 3); }
};

Geometry Gather(const std::vector<NavMeshBuildSource>& sources) {
  Geometry g;
  for (const NavMeshBuildSource& src : sources) {
    if (!src.sourceObject) continue;
    const Mesh& m = *src.sourceObject;
    // Each mesh counts its vertices from 0, so its indices are shifted past those already
    // gathered: after a mesh of 100 vertices, index 5 becomes 105.
    int base = g.vertexCount();
    int n = static_cast<int>(m.vertices.size());
    for (const Vector3& v : m.vertices) {
      Vector3 w = src.transform.MultiplyPoint3x4(v);
      g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    }
    // A trailing group of fewer than three indices is left out.
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
      // A triangle with an index outside its mesh is dropped before anything is pushed for it,
      // which keeps the per-triangle arrays in step.
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      // Clockwise from the front in our left-handed space gives the builder an upward normal as it is.
      g.tris.insert(g.tris.end(), {base + a, base + b, base + c});
      g.blocking.push_back(src.area == 1);
      Vector3 lo, hi;
      for (int j = 0; j < 3; ++j) {
        const float* p = &g.verts[(base + m.triangles[i + j]) * 3];
        Vector3 w(p[0], p[1], p[2]);
        lo = j == 0 ? w : Vector3::Min(lo, w);
        hi = j == 0 ? w : Vector3::Max(hi, w);
      }
      g.footprints.insert(g.footprints.end(), {lo.x, lo.z, hi.x, hi.z});
      g.min = g.any ? Vector3::Min(g.min, lo) : lo;
      g.max = g.any ? Vector3::Max(g.max, hi) : hi;
      g.any = true;
    }
  }
  return g;
}

std::string TileName(int tx, int tz, const rcConfig& cfg, int triangles) {
  return "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") of " + std::to_string(cfg.width) + " x " +
         std::to_string(cfg.height) + " voxels with " + std::to_string(triangles) + " triangles";
}

struct PackedTile {
  unsigned char* data = nullptr;  // owned by the mesh once added
  int size = 0;
  int polys = 0;
};

// Voxelizes the triangles reaching into one tile (with a border, so that
// polygons meet their neighbours' at the tile edge) and packs its polygons.
bool BuildTile(NavBuildContext& ctx, const Geometry& g, const NavMeshBuildSettings& s, const rcConfig& cfg, int tx,
               int tz, int maxPolys, PackedTile& out) {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (int i = 0; i < g.triangleCount(); ++i) {
    const float* f = &g.footprints[i * 4];
    // Compares x and z only, against bounds that already include the border. A triangle that just
    // touches the edge is kept.
    if (f[2] < cfg.bmin[0] || f[0] > cfg.bmax[0] || f[3] < cfg.bmin[2] || f[1] > cfg.bmax[2]) continue;
    tris.insert(tris.end(), {g.tris[i * 3], g.tris[i * 3 + 1], g.tris[i * 3 + 2]});
    areas.push_back(g.areas[i]);
  }
  const int ntris = static_cast<int>(areas.size());
  ctx.SetPlace(TileName(tx, tz, cfg, ntris));
  // An empty tile returns false without calling Fail, as it is no error.
  if (ntris == 0) return false;

  NavOwned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return ctx.Fail("making the height field");
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertexCount(), tris.data(), areas.data(), ntris, *hf,
                            cfg.walkableClimb))
    return ctx.Fail("rasterizing the triangles");
  // The filters change which spans count as walkable, so they must run before compacting, which
  // keeps walkable spans only. This one can turn spans walkable again, such as a kerb low enough
  // to step on, and so goes before the two that rule spans out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  NavOwned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return ctx.Fail("compacting the height field (" + std::to_string(rcGetHeightFieldSpanCount(&ctx, *hf)) + " spans)");
  hf.reset();  // the largest buffer of the build; not needed past this point
  // Pulls the walkable area in from walls and drops by the agent radius, so the polygons show
  // where an agent's centre may be.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return ctx.Fail("eroding by the agent radius (" + std::to_string(cfg.walkableRadius) + " voxels)");
  if (!rcBuildDistanceField(&ctx, *chf))
    return ctx.Fail("the distance field (" + std::to_string(chf->spanCount) + " spans)");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return ctx.Fail("building regions (" + std::to_string(chf->spanCount) + " spans)");
  NavOwned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return ctx.Fail("tracing contours (" + std::to_string(chf->maxRegions) + " regions)");
  if (cset->nconts == 0) return false;  // nothing walkable here: not a failure
  NavOwned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return ctx.Fail("building polygons (" + std::to_string(cset->nconts) + " contours)");
  NavOwned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return ctx.Fail("the detail mesh (" + std::to_string(pmesh->npolys) + " polygons)");
  if (pmesh->npolys == 0) return false;
  // Recast marks an unused polygon corner with 0xffff, so vertex indices have to stay below it.
  if (pmesh->nverts >= 0xffff)
    return ctx.Fail("packing (" + std::to_string(pmesh->nverts) +
                    " vertices, at most 65534 per tile; use a smaller tile size or a larger voxel size)");
  // maxPolys is what the polygon bits of a reference can number; a polygon beyond it could not be
  // addressed.
  if (pmesh->npolys > maxPolys)
    return ctx.Fail("packing (" + std::to_string(pmesh->npolys) + " polygons, at most " + std::to_string(maxPolys) +
                    " per tile with this many tiles; use a larger tile size)");
  // Recast's walkable mark becomes area 0, and each polygon gets a flag bit because a default
  // dtQueryFilter shuts out polygons with none.
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
    pmesh->flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the voxel counts in cfg. The vertices stay in voxel
  // steps, which cs and ch below turn into units.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  // Detour's tile grid lies on the ground plane, so its y is our z.
  params.tileY = tz;
  params.tileLayer = 0;
  // Taken from the polygon mesh rather than from cfg: Recast has already moved these bounds in by
  // the border, so they enclose the tile alone.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size))
    return ctx.Fail("packing (" + std::to_string(pmesh->npolys) + " polygons, " + std::to_string(pmesh->nverts) +
                    " vertices)");
  out.polys = pmesh->npolys;
  return true;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                              const std::vector<NavMeshBuildSource>& sources,
                                                              const Bounds& localBounds, const Vector3& position,
                                                              const Quaternion& rotation) {
  return BuildTiles(settings, sources, localBounds, position, rotation).Assemble();
}

NavMeshTiles NavMeshBuilder::BuildTiles(const NavMeshBuildSettings& in, const std::vector<NavMeshBuildSource>& sources,
                                        const Bounds& localBounds, const Vector3& position,
                                        const Quaternion& rotation) {
  // Every early return below hands this back without tiles, but with its placement and agent type
  // set.
  NavMeshTiles out;
  out.position = position;
  out.rotation = rotation;
  out.agentTypeID = in.agentTypeID;

  NavMeshBuildSettings s = in;
  s.agentRadius = Sane(s.agentRadius, 0.0f, 100.0f, "agent radius");
  s.agentHeight = Sane(s.agentHeight, 0.01f, 100.0f, "agent height");
  s.agentSlope = Sane(s.agentSlope, 0.0f, 89.9f, "agent slope");
  // The limit is the height just corrected, so the height has to be settled first.
  s.agentClimb = Sane(s.agentClimb, 0.0f, s.agentHeight, "agent climb");
  s.minRegionArea = Sane(s.minRegionArea, 0.0f, 1e6f, "minimum region area");
  out.agentRadius = s.agentRadius;
  // A radius of 0 asks for about 0.0033 here and is raised to 0.01 with a warning.
  float cs = Sane(s.EffectiveVoxelSize(), 0.01f, 10.0f, "voxel size");
  float ch = cs * 0.5f;
  int tileVoxels = static_cast<int>(Sane(static_cast<float>(s.EffectiveTileSize()), 16, 1024, "tile size"));

  // The bounds box in world space (as an axis-aligned box around the turned one).
  Vector3 ax = rotation * Vector3::right(), ay = rotation * Vector3::up(), az = rotation * Vector3::forward();
  Vector3 e = localBounds.extents;
  // Each world axis sums the absolute share of all three turned axes. Extents of 10, 1, 10 turned
  // 45 degrees about y reach about 14.1 along x and z.
  Vector3 we(std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
             std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
             std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z);
  Vector3 wc = position + rotation * localBounds.center;
  Vector3 limitMin = wc - we, limitMax = wc + we;

  Geometry g = Gather(sources);
  // Spans all the source triangles, including those outside localBounds.
  out.sourceBounds = Bounds::FromMinMax(g.min, g.max);
  if (!g.any) return out;
  Vector3 bmin = Vector3::Max(g.min, limitMin), bmax = Vector3::Min(g.max, limitMax);
  // Equal heights are allowed, since a flat floor has no thickness; no width along x or z means
  // there is nothing to build.
  if (bmin.x >= bmax.x || bmin.z >= bmax.z || bmin.y > bmax.y) return out;
  // Leaves headroom for an agent above the highest floor and gives a flat one a box with some
  // height.
  bmax.y += s.agentHeight;

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so rounding never lets an agent through a
  // lower gap or up a higher step than its settings allow. The default settings give 24 voxels of
  // height, 9 of climb and 3 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  // One cell covers cs * cs of floor, so dividing by it turns square units into cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs) * 0.01f) + 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cs * 6;
  cfg.detailSampleMaxError = ch;
  cfg.tileSize = tileVoxels;
  // The border is wider than the erosion, which would otherwise eat into the tile from its own
  // edge. A radius of 3 voxels gives a border of 6, and a 256-voxel tile is built 268 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = tileVoxels + 2 * cfg.borderSize;

  NavBuildContext ctx;
  const float tileWorld = tileVoxels * cs;
  // Rounds up so the last tile covers the remainder: 100 units in tiles of 42.67 make 3. The
  // product below is taken in 64 bits because two large counts could overflow an int.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));
  const long long tileCount = static_cast<long long>(tilesX) * tilesZ;
  // Finds the fewest bits that can number the tiles: 12 tiles need 4.
  int tileBits = 0;
  while ((1LL << tileBits) < tileCount) ++tileBits;
  if (tileBits > kMaxTileBits) {
    Log::Warning("Navigation build: " + std::to_string(tilesX) + " x " + std::to_string(tilesZ) + " tiles of " +
                 std::to_string(tileVoxels) + " voxels (" + std::to_string(tileWorld) + " units) are more than " +
                 std::to_string(1 << kMaxTileBits) + "; use a larger tile size or voxel size");
    return out;
  }
  // Tiles and polygons share a fixed number of bits, so each doubling of the tile count halves the
  // polygons a tile may hold.
  const int polyBits = kTileAndPolyBits - tileBits;

  // Zero is RC_NULL_AREA; the marking below only raises triangles that are flat enough to walk on.
  g.areas.assign(static_cast<std::size_t>(g.triangleCount()), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), g.vertexCount(), g.tris.data(),
                          g.triangleCount(), g.areas.data());
  // Has to follow the marking, which would make flat blocking triangles walkable again. They are
  // still rasterized, so they cover the floor they lie on.
  for (int i = 0; i < g.triangleCount(); ++i)
    if (g.blocking[i]) g.areas[i] = RC_NULL_AREA;

  const int maxPolys = 1 << polyBits;

  // Tiles are independent until they are added to the mesh: they are built
  // on a few threads, each with its own context, and added here in tile
  // order, so the mesh and the log come out the same however the threads ran.
  ctx.Flush();
  const int tileTotal = tilesX * tilesZ;
  // Sized once before the threads start: no slot moves, and each is written by the one thread that
  // drew its index.
  std::vector<PackedTile> built(static_cast<std::size_t>(tileTotal));
  // Chars rather than vector<bool>, whose packed bits would have threads writing to the same byte.
  std::vector<char> ok(static_cast<std::size_t>(tileTotal), 0);
  std::vector<std::unique_ptr<NavBuildContext>> contexts(static_cast<std::size_t>(tileTotal));
  for (auto& c : contexts) c = std::make_unique<NavBuildContext>();
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic increment gives out each index once, row by row: with 3 tiles along x, index 7 is
    // tile (1, 2).
    for (int i; (i = next++) < tileTotal;) {
      const int tx = i % tilesX, tz = i / tilesX;
      rcConfig tc = cfg;
      // Widens the tile by the border on all four sides. With the default settings the border is 1
      // unit, so tile 1 runs from about 41.67 to 86.33 past bmin.x.
      tc.bmin[0] = bmin.x + tx * tileWorld - cfg.borderSize * cs;
      tc.bmin[1] = bmin.y;
      tc.bmin[2] = bmin.z + tz * tileWorld - cfg.borderSize * cs;
      tc.bmax[0] = bmin.x + (tx + 1) * tileWorld + cfg.borderSize * cs;
      tc.bmax[1] = bmax.y;
      tc.bmax[2] = bmin.z + (tz + 1) * tileWorld + cfg.borderSize * cs;
      ok[i] = BuildTile(*contexts[i], g, s, tc, tx, tz, maxPolys, built[i]);
    }
  };
  // hardware_concurrency may return 0 when it cannot tell; the clamp makes that one thread. There
  // are never more threads than tiles.
  const int threads = std::min(tileTotal, std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kBuildThreads));
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread does a share of the work itself.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The workers hold references to locals of this function, and their results may be read only
  // once all have finished.
  for (std::thread& t : pool) t.join();

  // Only tiles with polygons are kept, in tile order: the mesh numbers its
  // tiles by the order they are added.
  int polygons = 0;
  for (int i = 0; i < tileTotal; ++i) {
    // Comes before the ok test so that the messages of a failed tile are passed on too. Such a
    // tile is left out and the rest are kept.
    contexts[i]->Flush();
    if (!ok[i]) continue;
    PackedTile& tile = built[i];
    // The bytes are copied into the result, so Detour's buffer can be released at once with the
    // matching dtFree.
    out.tiles.emplace_back(tile.data, tile.data + tile.size);
    dtFree(tile.data);
    polygons += tile.polys;
  }
  if (polygons == 0) {
    out.tiles.clear();
    return out;
  }
  // The corner without the border, from which the tile coordinates were counted.
  out.origin = bmin;
  out.tileWidth = tileWorld;
  // Rounded up to a power of two, so 12 tiles reserve room for 16.
  out.maxTiles = 1 << tileBits;
  out.maxPolys = maxPolys;
  return out;
}

}  // namespace engine
