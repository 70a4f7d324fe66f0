#pragma once
// Content rule the loader cannot see: a gate's price is never negative
// (paying it would add money). Used by `game check` on every template and
// road data file it has loaded.
#include <string>

#include "engine/data/LoadError.h"

namespace engine {
class SceneObject;
}

namespace RunnerBuilder {
class RunnerRoadData;
}

class GatePriceCheck {
 public:
  static void CheckTemplate(const engine::SceneObject& root, const std::string& file, engine::LoadErrors& errors);
  static void CheckRoad(const RunnerBuilder::RunnerRoadData& road, const std::string& file, engine::LoadErrors& errors);
  // Every template and road data file under the assets folder.
  static void CheckAll(engine::LoadErrors& errors);
};
