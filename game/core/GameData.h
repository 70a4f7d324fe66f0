#pragma once
// The game's data asset: its scenes and the arcade stages, which the stage
// manager reads through GameManager::Instance()->gameData.
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/scene/Ref.h"
#include "game/arcade/StageData.h"
#include "game/core/SceneInfo.h"

class GameData : public engine::DataAsset {
 public:
  std::vector<SceneInfo> scenes;
  // The arcade stages in the order they are played.
  std::vector<engine::Ref<StageData>> stages;
};
