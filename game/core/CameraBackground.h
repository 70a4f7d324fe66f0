#pragma once
// The main camera's background colour of an environment.
#include "engine/math/Color.h"

struct CameraBackground {
  bool sameColorAsFog = true;
  engine::Color cameraColor = engine::Color::black();
};
