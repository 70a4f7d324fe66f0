#pragma once
// A band of low fog: a fog plane spawned at a height.
#include "engine/math/Color.h"
#include "engine/data/TemplateRef.h"

namespace engine {
class SceneObject;
}

struct VerticalFog {
  bool verticalFog = false;
  engine::TemplateRef<engine::SceneObject> vFogPrefab;
  float vFogItensity = 0;
  float vFogHeight = 0;
  engine::Color fogColor = engine::Color::white();
};
