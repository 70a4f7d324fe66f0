#pragma once
// Navigation data as it leaves a bake: the tiled mesh's layout and each
// tile's packed bytes, in tile order. It is what the bake cache keeps and
// what a baked file holds, and Assemble turns it into walkable data. A fresh
// bake goes through Assemble too, so data from a cache or a file is the
// very data a bake of the same inputs gives.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshData;

struct NavMeshTiles {
  // Polygon references are 32 bits: tile, polygon and a 10-bit salt share them.
  static constexpr int kTileAndPolyBits = 22;
  static constexpr int kMaxTileBits = 14;

  // What the data was built for.
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Bounds sourceBounds;
  int agentTypeID = 0;
  float agentRadius = 0.5f;
  // The tile grid: its corner, a tile's width, and how many tiles and
  // polygons per tile the polygon references have room for. No tiles (and
  // no grid) when nothing was walkable.
  Vector3 origin;
  float tileWidth = 0;
  int maxTiles = 0;
  int maxPolys = 0;
  std::vector<std::vector<unsigned char>> tiles;

  // Fresh walkable data (each call its own copy: the mesh writes its links
  // into the tile bytes). Data with no polygons when there are no tiles.
  std::shared_ptr<NavMeshData> Assemble() const;
  // Empty when every tile is sound packed data that fits the grid, else
  // what is wrong with the first that is not (its number and the fault).
  std::string Problem() const;
};

}  // namespace engine
