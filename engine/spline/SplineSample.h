#pragma once
// A spline evaluated at one place: world position, unit direction of travel,
// up and right, the width factor, and where the place is (percent 0..1 and
// distance from the start in world units).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SplineSample {
  Vector3 position;
  Vector3 forward = Vector3::forward();
  Vector3 up = Vector3::up();
  float size = 1;
  float percent = 0;
  float distance = 0;

  // Left-handed, y up: right = up × forward.
  Vector3 right() const { return Vector3::Cross(up, forward).normalized(); }
  Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

}  // namespace engine
