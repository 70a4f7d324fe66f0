#pragma once
// One level: the designer-made template (road, gates, enemies, finale)
// spawned into the game scene when it loads.
#include "engine/data/DataAsset.h"
#include "engine/data/TemplateRef.h"

namespace engine {
class SceneObject;
}

class GameLevelData : public engine::DataAsset {
 public:
  engine::TemplateRef<engine::SceneObject> levelObjects;

  // Spawns one copy at the world origin, unrotated, without a parent.
  virtual void LoadData();
};
