#include "game/arcade/ResourceLayeredStackController.h"

#include <algorithm>
#include <random>

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace {
// The turns come from a generator of our own seeded the same way every
// layout: re-seeding the shared one fifty times a second would take the
// randomness away from everything else that draws from it.
constexpr std::uint32_t kTurnSeed = 123;
}  // namespace

engine::Vector3 ResourceLayeredStackController::SlotPosition(int index) const {
  const int rows = std::max(maxRows, 1), cols = std::max(maxCols, 1);
  const int row = index % rows, col = (index / rows) % cols, layer = index / (rows * cols);
  return engine::Vector3(spacing.x * static_cast<float>(row) - spacing.x * static_cast<float>(rows - 1) * 0.5f,
                         spacing.y * static_cast<float>(layer),
                         spacing.z * static_cast<float>(col) - spacing.z * static_cast<float>(cols - 1) * 0.5f);
}

void ResourceLayeredStackController::UpdateStack() {
  std::mt19937 turns(kTurnSeed);
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = items[static_cast<std::size_t>(i)]->transform();
    t.SetLocalPosition(SlotPosition(i));
    // A draw of 0-360 taken as radians' worth of degrees: each piece sits a
    // few degrees off square, which reads as hand-stacked while the grid
    // stays neat (a full random turn would make square crates overlap).
    float draw = static_cast<float>(turns()) / static_cast<float>(std::mt19937::max()) * 360.0f;
    t.SetLocalRotation(engine::Quaternion::Euler(0, draw * 0.017453292f, 0));
  }
}

static engine::TypeRegistration<ResourceLayeredStackController> registration(
    "ResourceLayeredStackController", [](auto& t) {
      t.template Base<ResourceStackController>();
      t.Field("maxRows", &ResourceLayeredStackController::maxRows);
      t.Field("maxCols", &ResourceLayeredStackController::maxCols);
      t.Field("spacing", &ResourceLayeredStackController::spacing);
    });
