#pragma once
// The game's data asset: its scenes and the arcade stages, which the stage
// manager reads through GameManager::Instance()->gameData.
#include <vector>

#include "engine/data/DataAsset.h"
#include "game/core/SceneInfo.h"

class GameData : public engine::DataAsset {
 public:
  std::vector<SceneInfo> scenes;
};
