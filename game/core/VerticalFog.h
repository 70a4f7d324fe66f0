#pragma once
// A band of low fog: a fog plane spawned at a height.
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

struct VerticalFog {
  bool verticalFog = false;
  engine::Ref<engine::SceneObject> vFogPrefab;
  float vFogItensity = 0;
  float vFogHeight = 0;
  engine::Color fogColor = engine::Color::white();
};
