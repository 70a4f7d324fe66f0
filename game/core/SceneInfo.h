#pragma once
// A designer's record of one scene of the game.
#include <string>

struct SceneInfo {
  bool enabled = true;
  std::string sceneName;
};
