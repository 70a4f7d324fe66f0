/*
 * Runs game levels one after another in temporary worlds to write or check their baked navigation.
 * Write and CheckAll both go through StartLevel, which picks the level, loads the scene, steps it
 * and hands over the baker. They rely on process-wide state: the in-memory preferences, the chosen
 * level, the bake cache and the switch for stored bakes.
 */
#include "game/runner/NavMeshBakeFiles.h"

#include <functional>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneManager.h"
#include "engine/nav/NavMeshBakeCache.h"
#include "engine/nav/NavMeshBakeFile.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelData.h"
#include "game/core/GameLevelsController.h"
#include "game/runner/NavMeshBaker.h"

namespace RunnerBuilder {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Levels 1 to `count`.
std::vector<int> LevelsUpTo(int count) {
  std::vector<int> all;
  for (int i = 1; i <= count; ++i) all.push_back(i);
  return all;
}

}  // namespace

// Loads the scene in a world of its own that goes away on return. A scene that does not load, or
// has no levels controller, counts as 0 levels.
int NavMeshBakeFiles::LevelCount() {
  engine::World world;
  if (!engine::SceneManager::LoadSceneNow(0)) return 0;
  GameLevelsController* levels = GameLevelsController::Instance();
  return levels ? static_cast<int>(levels->gameLevels.size()) : 0;
}

// Levels count from 1 here but from 0 in the controller, so level 3 is passed as 2. The choice
// must be made before the scene loads, and the -1 at the end takes it back.
void NavMeshBakeFiles::StartLevel(int level, const std::function<void(NavMeshBaker*)>& use) {
  GameLevelsController::PlayLevelThisRun(level - 1);
  {
    engine::World world;
    NavMeshBaker* baker = nullptr;
    if (engine::SceneManager::LoadSceneNow(0)) {
      world.Step(kFrame);
      baker = world.FindObjectOfType<NavMeshBaker>();
    }
    // Called while the world still exists, so the callback must not keep the pointer. It also gets
    // null when the scene fails to load.
    use(baker);
  }
  GameLevelsController::PlayLevelThisRun(-1);
}

std::vector<NavMeshBakeFiles::Written> NavMeshBakeFiles::Write(const std::vector<int>& levels) {
  // Nothing of the player's is read or changed by these runs.
  engine::PreferenceStore::UseMemory();
  // With stored bakes on, a baker could take its tiles from the cache or the old file, and those
  // would be written back instead of a fresh bake. The switch is turned on again before returning.
  NavMeshBaker::UseStoredBakes(false);
  std::vector<Written> out;
  const int count = LevelCount();
  for (int level : levels.empty() ? LevelsUpTo(count) : levels) {
    Written w;
    w.level = level;
    // A number outside the list gets a problem entry and the remaining levels still run.
    if (level < 1 || level > count) {
      w.problem = "the level list has " + std::to_string(count) + " levels";
      out.push_back(w);
      continue;
    }
    StartLevel(level, [&](NavMeshBaker* baker) {
      // NavMeshBaker::Start always sets another source, so None marks a baker that has not started
      // and has no tiles to write.
      if (!baker || baker->source() == NavMeshBaker::Source::None) {
        w.problem = "the level has no navigation baker";
      } else if (baker->bakedData.empty()) {
        w.problem = "its navigation baker names no baked file (bakedData)";
      } else {
        w.file = baker->bakedData;
        w.problem = engine::NavMeshBakeFile::Write(baker->BakedFilePath(), baker->key(), *baker->tiles());
      }
    });
    out.push_back(w);
  }
  NavMeshBaker::UseStoredBakes(true);
  return out;
}

// Finds levels by comparing object pointers, so it relies on the asset database giving the levels
// and this call the same template object. Index 0 is reported as level 1.
std::vector<int> NavMeshBakeFiles::LevelsUsing(const std::string& templatePath) {
  engine::PreferenceStore::UseMemory();
  engine::World world;
  std::vector<int> out;
  engine::SceneObject* wanted = engine::AssetDatabase::Get().LoadTemplate(templatePath);
  if (!wanted || !engine::SceneManager::LoadSceneNow(0)) return out;
  if (GameLevelsController* levels = GameLevelsController::Instance())
    for (std::size_t i = 0; i < levels->gameLevels.size(); ++i)
      if (levels->gameLevels[i] && levels->gameLevels[i]->levelObjects.get() == wanted)
        out.push_back(static_cast<int>(i) + 1);
  return out;
}

void NavMeshBakeFiles::CheckAll(engine::LoadErrors& errors) {
  engine::PreferenceStore::UseMemory();
  for (int level : LevelsUpTo(LevelCount())) {
    // Each level must find its own file: a bake cached by another level's run proves nothing.
    engine::NavMeshBakeCache::Clear();
    StartLevel(level, [&](NavMeshBaker* baker) {
      const std::string where = "level " + std::to_string(level);
      // A level without a baker is passed over here, whereas Write reports it as a problem.
      if (!baker) return;
      if (baker->bakedData.empty())
        errors.push_back({where, baker->sceneObject().name(), "NavMeshBaker.bakedData",
                          "names no baked navigation file ('game bake-nav' needs one to write)"});
      else if (baker->source() != NavMeshBaker::Source::File)
        errors.push_back({baker->bakedData, baker->sceneObject().name(), "",
                          where + "'s baked navigation is not used: " + baker->fileProblem() +
                              " ('game bake-nav' writes it again)"});
    });
  }
  // Drops the last level's tiles too, so nothing from the check is left for later bakers.
  engine::NavMeshBakeCache::Clear();
}

}  // namespace RunnerBuilder
