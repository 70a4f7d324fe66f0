#pragma once
// The slingshot's shot, a rubber band: takes one of its materials at random
// (the finale reads which) and the trail colour that goes with it.
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/scene/Ref.h"
#include "game/runner/RunnerProjectileController.h"

namespace engine {
class Material;
class TrailRenderer;
}  // namespace engine

class RubberProjectileController : public RunnerProjectileController {
 public:
  engine::Ref<engine::TrailRenderer> trailRenderer;
  std::vector<engine::Ref<engine::Material>> materials;
  // Parallel to materials; a material without a colour keeps the trail's own.
  std::vector<engine::Gradient> trailColors;
  engine::Ref<engine::Material> currentMat;

  void Start() override;
};
