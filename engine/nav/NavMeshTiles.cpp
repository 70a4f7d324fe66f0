/*
 * Checks packed navigation tiles and turns them into a mesh that can be queried. Problem tests the
 * grid first, then each tile's header, size and indices, and returns the first mismatch as text.
 * Assemble does not repeat those checks, so bytes from a file or cache need Problem run on them
 * beforehand. It copies the tiles into a new mesh, makes a query for it and hands both to the
 * result only at the end, so a failure on the way returns data without polygons.
 */
#include "engine/nav/NavMeshTiles.h"

#include <cmath>
#include <cstring>
#include <string>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/NavMeshData.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Size of the query's node pool. A path search that runs out of nodes ends with a partial path.
constexpr int kQueryNodes = 4096;

// The bytes a tile with this header's counts takes, laid out as the library packs it.
std::size_t PackedSize(const dtMeshHeader& h) {
  // Each section is rounded up to 4 bytes by itself, and TileProblem finds its sections with the
  // same sums, so the two must change together. A detail triangle takes 4 bytes: three corner
  // indices and one of flags.
  return dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
         dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
         dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
         dtAlign4(4 * h.detailTriCount) + dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
         dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

// Empty when the tile's header and contents agree with each other and with the grid.
std::string TileProblem(const std::vector<unsigned char>& bytes, const NavMeshTiles& grid) {
  if (bytes.size() < sizeof(dtMeshHeader)) return "shorter than a tile header";
  dtMeshHeader h;
  // Copied out because a plain byte buffer should not be read through a header pointer; the
  // polygons and detail meshes below are copied for the same reason.
  std::memcpy(&h, bytes.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC) return "not tile data";
  if (h.version != DT_NAVMESH_VERSION) return "tile data of version " + std::to_string(h.version);
  // Must come before PackedSize, where a negative count would turn into a huge unsigned size.
  if (h.vertCount < 0 || h.polyCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
      h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0)
    return "negative counts";
  // The section offsets further down come from these same counts, so the size has to agree before
  // anything past the header is read.
  if (PackedSize(h) != bytes.size())
    return std::to_string(bytes.size()) + " bytes where its header says " + std::to_string(PackedSize(h));
  if (h.polyCount > grid.maxPolys) return "more polygons than the grid has room for";
  if (h.x < 0 || h.y < 0 || h.layer != 0) return "placed outside the grid";
  // The second loop reads polygon i together with detail mesh i, which needs the counts to be
  // equal.
  if (h.detailMeshCount != h.polyCount) return "not one detail mesh per polygon";
  // Indices are followed blindly by every query, so each must stay inside its array.
  const unsigned char* base = bytes.data() + dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount);
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly p;
    std::memcpy(&p, base + sizeof(dtPoly) * i, sizeof p);
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return "a polygon with a bad corner count";
    for (int v = 0; v < p.vertCount; ++v)
      if (p.verts[v] >= h.vertCount) return "a polygon corner past the vertices";
  }
  const unsigned char* detail = base + dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount);
  const unsigned char* tris = detail + dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                              dtAlign4(sizeof(float) * 3 * h.detailVertCount);
  for (int i = 0; i < h.detailMeshCount; ++i) {
    dtPolyDetail d;
    std::memcpy(&d, detail + sizeof(dtPolyDetail) * i, sizeof d);
    dtPoly p;
    std::memcpy(&p, base + sizeof(dtPoly) * i, sizeof p);
    if (d.vertBase + d.vertCount > static_cast<unsigned>(h.detailVertCount) ||
        d.triBase + d.triCount > static_cast<unsigned>(h.detailTriCount))
      return "a detail mesh past its arrays";
    // Corner numbers below the polygon's own count mean its corners, and those above mean its
    // detail vertices. With 4 corners and 2 detail vertices, 0 to 5 are accepted and 6 is refused.
    for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (tris[t * 4 + k] >= p.vertCount + d.vertCount) return "a detail triangle past its vertices";
  }
  return {};
}

}  // namespace

std::string NavMeshTiles::Problem() const {
  // A build with nothing walkable has no grid either, so its zero sizes must not reach the tests
  // below.
  if (tiles.empty()) return {};
  int tileBits = 0;
  while (tileBits <= kMaxTileBits && (1 << tileBits) < maxTiles) ++tileBits;
  // The tile count must be a power of two, and the polygon count must fill the bits left over. 64
  // tiles take 6 bits and need 1 << 16 = 65536 polygons; 65 tiles round up to 7 bits, and 128 !=
  // 65 refuses them.
  if (maxTiles < 1 || tileBits > kMaxTileBits || (1 << tileBits) != maxTiles || maxPolys != 1 << (kTileAndPolyBits - tileBits))
    return "a tile grid of " + std::to_string(maxTiles) + " tiles of " + std::to_string(maxPolys) + " polygons";
  if (!(std::isfinite(tileWidth) && tileWidth > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
      !std::isfinite(origin.z))
    return "a tile grid with no size";
  if (tiles.size() > static_cast<std::size_t>(maxTiles)) return "more tiles than the grid has";
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (std::string p = TileProblem(tiles[i], *this); !p.empty()) return "tile " + std::to_string(i) + ": " + p;
  return {};
}

std::shared_ptr<NavMeshData> NavMeshTiles::Assemble() const {
  auto data = std::make_shared<NavMeshData>();
  data->position = position;
  data->rotation = rotation;
  data->sourceBounds = sourceBounds;
  data->agentTypeID = agentTypeID;
  data->agentRadius = agentRadius;
  if (tiles.empty()) return data;

  dtNavMeshParams params{};
  params.orig[0] = origin.x;
  params.orig[1] = origin.y;
  params.orig[2] = origin.z;
  params.tileWidth = params.tileHeight = tileWidth;
  params.maxTiles = maxTiles;
  params.maxPolys = maxPolys;
  NavOwned<dtNavMesh, dtFreeNavMesh> mesh{dtAllocNavMesh()};
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    Log::Warning("Navigation: the tiled mesh could not be made for " + std::to_string(maxTiles) + " tiles");
    return data;
  }
  int polygons = 0, added = 0;
  for (const std::vector<unsigned char>& tile : tiles) {
    const int size = static_cast<int>(tile.size());
    // DT_TILE_FREE_DATA makes the mesh free these bytes with the library's own allocator, so they
    // must come from dtAlloc. Copying also leaves `tiles` unchanged for another Assemble.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!copy) continue;
    std::memcpy(copy, tile.data(), tile.size());
    if (dtStatusFailed(mesh->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // The mesh takes ownership only when the add succeeds, so a refused copy is freed here. The
      // remaining tiles are still added.
      dtFree(copy);
      Log::Warning("Navigation: a packed tile (" + std::to_string(size) + " bytes) could not be added");
      continue;
    }
    polygons += reinterpret_cast<const dtMeshHeader*>(copy)->polyCount;
    ++added;
  }
  if (polygons == 0) return data;
  NavOwned<dtNavMeshQuery, dtFreeNavMeshQuery> query{dtAllocNavMeshQuery()};
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    Log::Warning("Navigation: the path query could not be made (" + std::to_string(kQueryNodes) + " nodes)");
    return data;
  }
  // Moving the owner does not move the mesh itself, so the pointer the query was given at init
  // stays good.
  data->mesh_ = std::move(mesh);
  data->query_ = std::move(query);
  data->polygons_ = polygons;
  data->tiles_ = added;
  // Needs mesh_ in place and every tile added, since links across tile edges are made as tiles are
  // added.
  data->FindIslands();
  return data;
}

}  // namespace engine
