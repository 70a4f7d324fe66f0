/*
 * Launches a shot once, in Start, and leaves the rest to two tweens running side by side: one
 * moves it along z, the other shrinks it. The end of the shrinking destroys the object, so no
 * per-frame update is needed.
 */
#include "game/runner/RunnerProjectileController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/runner/WeaponsManager.h"

void RunnerProjectileController::Start() {
  // Detached, the shot moves in world space and no longer follows the runner.
  transform().SetParent(nullptr, true);
  AnimateBullet();
}

void RunnerProjectileController::AnimateBullet() {
  using engine::TransformTweens;
  const float range = WeaponsManager::Instance()->GetRange();
  // NAN marks a shot that cannot fly: it fails the isfinite test, the move is skipped and
  // shrinking starts at once.
  const float flight = speed > 0 ? range / speed : NAN;
  float shrinkDelay = 0;
  if (std::isfinite(flight)) {
    engine::Transform& t = transform();
    TransformTweens::MoveZ(t, t.position().z + range, speed)->SetSpeedBased();
    // A range of 20 at speed 5 takes 4 s, so shrinking waits 3.7 s and ends on arrival. Flights
    // under 0.3 s get no delay.
    shrinkDelay = std::max(0.0f, flight - kShrinkTime);
  }
  engine::SceneObject* self = &sceneObject();
  TransformTweens::Scale(transform(), 0, kShrinkTime)
      ->SetDelay(shrinkDelay)
      .OnComplete([self] { engine::Destroy(self); });
}

static engine::TypeRegistration<RunnerProjectileController> registration("RunnerProjectileController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("speed", &RunnerProjectileController::speed);
});
