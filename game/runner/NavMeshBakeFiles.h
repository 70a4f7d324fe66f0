#pragma once
// The baked navigation files of the shipped levels. Each level of the game
// scene's list is started as the game starts it (the game scene loaded with
// that level, one frame stepped), so its baker sees exactly the inputs a
// player's game gives it; what the baker then made is written to, or
// checked against, the file it names.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"

namespace RunnerBuilder {

class NavMeshBaker;

class NavMeshBakeFiles {
 public:
  struct Written {
    int level = 0;      // from 1
    std::string file;   // relative to the assets folder
    std::string problem;  // empty when written
  };

  // Bakes the levels numbered `levels` (from 1; every level when empty)
  // afresh and writes each one's baked file. A level whose baker names no
  // file, or that has no baker, is reported, not written.
  static std::vector<Written> Write(const std::vector<int>& levels);
  // The numbers (from 1) of the levels whose objects are the template `templatePath`.
  static std::vector<int> LevelsUsing(const std::string& templatePath);
  // The levels in the game scene's list.
  static int LevelCount();
  // Starts level `level` (from 1) as the game does and hands its baker (null
  // when it has none) to `use` before the level goes.
  static void StartLevel(int level, const std::function<void(NavMeshBaker*)>& use);
  // Every level's baked file is present, sound and baked from the inputs
  // the level has now; each that is not is an error naming it.
  static void CheckAll(engine::LoadErrors& errors);
};

}  // namespace RunnerBuilder
