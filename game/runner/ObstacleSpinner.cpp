#include "game/runner/ObstacleSpinner.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void ObstacleSpinner::Awake() { rest_ = transform().localRotation(); }

void ObstacleSpinner::Update() {
  // Kept within one turn so the angle never loses precision on a long run.
  angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::deltaTime(), 360.0f);
  transform().SetLocalRotation(rest_ * engine::Quaternion::AngleAxis(angle_, engine::Vector3::up()));
}

static engine::TypeRegistration<ObstacleSpinner> registration("ObstacleSpinner", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("degreesPerSecond", &ObstacleSpinner::degreesPerSecond);
});
