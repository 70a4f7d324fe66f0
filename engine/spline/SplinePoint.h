#pragma once
// One control point of a spline, in the spline object's local space. The
// curve passes through every point.
#include "engine/math/Vector3.h"

namespace engine {

struct SplinePoint {
  Vector3 position;
  // The road's up at this point (banking); straight up by default.
  Vector3 normal = Vector3::up();
  // Width factor at this point (a road narrows where it is below 1).
  float size = 1;
};

}  // namespace engine
