#pragma once
// A square tile of floor that the player unlocks, with one neighbour per
// side. The neighbours are found at run time by the tile's collision
// controller; a side without one (or whose tile is gone) has none.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/arcade/TileDirection.h"
#include "game/arcade/UnlockableController.h"

class TileController : public UnlockableController {
 public:
  // One per side, by TileDirection; a list of another length from content
  // is cut or filled to four on creation.
  std::vector<engine::Ref<TileController>> neighbors = std::vector<engine::Ref<TileController>>(4);

  const std::vector<engine::Ref<TileController>>& Neighbors() const { return neighbors; }
  TileController* Neighbor(int side) const;
  void SetNeighbor(int side, TileController* tile);

  void Awake() override;

  // The looks switch the same way whether or not the change is instant.
  void UpdateState(bool instant) override;
};
