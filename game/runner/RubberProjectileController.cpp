/*
 * Draws one index when the shot starts and uses it for both the material and the trail gradient,
 * then hands over to the base class, which launches the flight.
 */
#include "game/runner/RubberProjectileController.h"

#include "engine/data/Reflect.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

void RubberProjectileController::Start() {
  if (!materials.empty()) {
    // i indexes materials directly, so the upper bound has to be exclusive: 3 materials allow 0, 1
    // or 2.
    const int i = engine::Random::Range(0, static_cast<int>(materials.size()));
    currentMat = materials[i];
    if (trailRenderer && i < static_cast<int>(trailColors.size())) trailRenderer->colorGradient = trailColors[i];
    if (auto* renderer = GetComponentInChildren<engine::Renderer>()) renderer->SetSharedMaterial(currentMat.get());
  }
  // Outside the if, so a shot with no materials still flies.
  RunnerProjectileController::Start();
}

static engine::TypeRegistration<RubberProjectileController> registration("RubberProjectileController", [](auto& t) {
  t.template Base<RunnerProjectileController>();
  t.Field("trailRenderer", &RubberProjectileController::trailRenderer);
  t.Field("materials", &RubberProjectileController::materials);
  t.Field("trailColors", &RubberProjectileController::trailColors);
  t.Field("currentMat", &RubberProjectileController::currentMat);
});
