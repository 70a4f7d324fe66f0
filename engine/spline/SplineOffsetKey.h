#pragma once
// A sideways (x, along the sample's right) and upward (y) shift of a
// follower, in force between two percents of the path.
#include "engine/math/Vector2.h"

namespace engine {

struct SplineOffsetKey {
  Vector2 offset;
  float start = 0;
  float end = 1;
};

}  // namespace engine
