#pragma once
// The global fog of an environment.
#include "engine/math/Color.h"

struct Fog {
  bool fog = false;
  // Applied as the fog density, not as a distance.
  float fogDistance = 0;
  engine::Color fogColor = engine::Color::white();
};
