#pragma once
// The ambient light of an environment.
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

struct EnvLighting {
  engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
  engine::Color ambientColor = engine::Color::white();
  float intensityMultiplier = 1;
};
