#include "game/arcade/TileFeatureController.h"

#include "engine/data/Reflect.h"
#include "engine/reflect/EnumInfo.h"

std::vector<UnlockableController*> TileFeatureController::Watched() const {
  std::vector<UnlockableController*> out;
  // The single tile comes first; one that is set but gone is skipped, while
  // a gone entry of the list counts as closed.
  if (tile) out.push_back(tile.get());
  for (const auto& t : tiles) out.push_back(t.get());
  return out;
}

static engine::EnumRegistration<TileFeatureController::TileSelectionMode> modeEnum(
    "TileFeatureController.TileSelectionMode",
    {{"And", TileFeatureController::TileSelectionMode::And}, {"Or", TileFeatureController::TileSelectionMode::Or}});

static engine::TypeRegistration<TileFeatureController> registration("TileFeatureController", [](auto& t) {
  t.template Base<FeatureController>();
  t.Field("tile", &TileFeatureController::tile);
  t.Field("tiles", &TileFeatureController::tiles);
  t.Field("mode", &TileFeatureController::mode);
});
