/*
 * Holds the links between a tile and the tiles at its four sides, with reads and writes outside
 * the list giving null or doing nothing.
 */
#include "game/arcade/TileController.h"

#include "engine/data/Reflect.h"
#include "engine/reflect/EnumInfo.h"

void TileController::Awake() {
  // Sized before the base wakes, so its code already finds four slots.
  neighbors.resize(4);
  UnlockableController::Awake();
}

TileController* TileController::Neighbor(int side) const {
  return side >= 0 && side < static_cast<int>(neighbors.size()) ? neighbors[side].get() : nullptr;
}

void TileController::SetNeighbor(int side, TileController* tile) {
  if (side >= 0 && side < static_cast<int>(neighbors.size())) neighbors[side] = tile;
}

// The argument is ignored: the base is told false even for an instant change.
void TileController::UpdateState(bool) { UnlockableController::UpdateState(false); }

static engine::EnumRegistration<TileDirection> directionEnum(
    "TileDirection",
    {{"N", TileDirection::N}, {"E", TileDirection::E}, {"S", TileDirection::S}, {"W", TileDirection::W}});

static engine::TypeRegistration<TileController> registration("TileController", [](auto& t) {
  t.template Base<UnlockableController>();
  t.Field("neighbors", &TileController::neighbors);
});
