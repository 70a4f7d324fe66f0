#pragma once
// One corner of an unlit, coloured effect triangle (particle quads, trail
// ribbons), in world space.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct EffectVertex {
  Vector3 position;
  Color color;
};

}  // namespace engine
