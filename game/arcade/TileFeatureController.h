#pragma once
// Shows a piece of content once all (And) or any (Or) of a set of tiles are
// open, and an optional hint until then: a single tile, more tiles, or both.
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/arcade/FeatureController.h"
#include "game/arcade/TileController.h"

class TileFeatureController : public FeatureController {
 public:
  enum class TileSelectionMode : std::int32_t { And = 0, Or = 1 };

  engine::Ref<TileController> tile;
  std::vector<engine::Ref<TileController>> tiles;
  TileSelectionMode mode = TileSelectionMode::And;

 protected:
  std::vector<UnlockableController*> Watched() const override;
  bool All() const override { return mode == TileSelectionMode::And; }
};
