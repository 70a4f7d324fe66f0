/*
 * Answers two questions about a built mesh: which connected piece a polygon belongs to, and which
 * polygon lies nearest a point. The piece numbers come from one flood fill over the polygon links,
 * run by NavMeshTiles::Assemble after the last tile is in; later lookups only read that table.
 * Without a mesh or a query the lookups report failure.
 */
#include "engine/nav/NavMeshData.h"

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

namespace engine {

NavMeshData::NavMeshData() = default;
NavMeshData::~NavMeshData() = default;

int NavMeshData::Island(unsigned long long poly) const {
  // The validity test compares the salt as well, so a reference to a tile that has been replaced
  // gives -1 and not another polygon's island.
  if (!mesh_ || !mesh_->isValidPolyRef(static_cast<dtPolyRef>(poly))) return -1;
  unsigned int salt = 0, tile = 0, index = 0;
  mesh_->decodePolyId(static_cast<dtPolyRef>(poly), salt, tile, index);
  if (tile >= islands_.size() || index >= islands_[tile].size()) return -1;
  return islands_[tile][index];
}

bool NavMeshData::Snap(const Vector3& point, unsigned long long& poly, Vector3& onMesh) const {
  if (!query_) return false;
  dtQueryFilter filter;
  float t[3] = {point.x, point.y, point.z}, found[3];
  for (float reach : {2.0f, 8.0f, 32.0f}) {
    // These are half sizes, so the first pass looks 2 units sideways and 4 up and down, the last
    // 32 and 64.
    float ext[3] = {reach, reach * 2, reach};
    dtPolyRef ref = 0;
    // The search also succeeds when the box holds no polygon and then leaves ref at 0, so both
    // tests are needed. The outputs are written only on a hit.
    if (dtStatusSucceed(query_->findNearestPoly(t, ext, &filter, &ref, found)) && ref) {
      poly = ref;
      onMesh = Vector3(found[0], found[1], found[2]);
      return true;
    }
  }
  return false;
}

void NavMeshData::FindIslands() {
  const dtNavMesh& nav = *mesh_;
  // One list per tile slot; slots without a tile keep an empty list, which Island's bounds test
  // turns into -1.
  islands_.assign(static_cast<std::size_t>(nav.getMaxTiles()), {});
  for (int t = 0; t < nav.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = nav.getTile(t); tile->header)
      islands_[t].assign(static_cast<std::size_t>(tile->header->polyCount), -1);

  int next = 0;
  std::vector<dtPolyRef> open;
  for (int t = 0; t < nav.getMaxTiles(); ++t) {
    const dtMeshTile* tile = nav.getTile(t);
    if (!tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      if (islands_[t][p] >= 0) continue;
      const int island = next++;
      islands_[t][p] = island;
      open.assign(1, nav.getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
      while (!open.empty()) {
        dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* at = nullptr;
        const dtPoly* poly = nullptr;
        nav.getTileAndPolyByRefUnsafe(ref, &at, &poly);
        for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = at->links[l].next) {
          dtPolyRef other = at->links[l].ref;
          unsigned int salt = 0, ot = 0, op = 0;
          nav.decodePolyId(other, salt, ot, op);
          if (islands_[ot][op] >= 0) continue;
          // Marked when pushed, not when popped, so a polygon reached from several neighbours
          // enters the stack once.
          islands_[ot][op] = island;
          open.push_back(other);
        }
      }
    }
  }
}

}  // namespace engine
