#pragma once
// Lays a pile out as layers of a grid, like crates on a pallet: `maxRows`
// pieces along x, `maxCols` rows along z, centred on the container, then the
// next layer above. Each piece is turned a few degrees about the vertical,
// pseudo-randomly but the same on every layout.
#include "engine/math/Vector3.h"
#include "game/arcade/ResourceStackController.h"

class ResourceLayeredStackController : public ResourceStackController {
 public:
  int maxRows = 1;
  int maxCols = 1;
  engine::Vector3 spacing = engine::Vector3::one();

  // The local position of slot `index` (grid sizes below 1 count as 1).
  engine::Vector3 SlotPosition(int index) const;

 protected:
  void UpdateStack() override;
};
