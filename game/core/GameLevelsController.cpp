#include "game/core/GameLevelsController.h"

#include "engine/data/Reflect.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"

namespace {
engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

// The counters of a level played for this run only; they outlive each
// scene reload (every level change is one) but are never stored.
struct RunLevel {
  bool active = false;
  int gameLevelIndex = 0;
  int realLevelIndex = 1;
};
RunLevel& ThisRun() {
  static RunLevel run;
  return run;
}
}  // namespace

void GameLevelsController::PlayLevelThisRun(int index) {
  ThisRun() = index < 0 ? RunLevel{} : RunLevel{true, index, index + 1};
}

void GameLevelsController::Awake() {
  SingletonBehaviour<GameLevelsController>::Awake();
  realLevelIndex = Store().GetInt(REAL_LEVEL_INDEX, 1);
  if (ThisRun().active) {
    currentGameLevelIndex = ThisRun().gameLevelIndex;
    realLevelIndex = ThisRun().realLevelIndex;
  } else if (forceLevelIndex) {
    currentGameLevelIndex = ForcedIndex();
  } else if (Store().HasKey(GAME_LEVEL_INDEX)) {
    currentGameLevelIndex = Store().GetInt(GAME_LEVEL_INDEX);
  }
  // A stored index from a longer level list starts over at the first level;
  // so does a negative one, which only a damaged preference file can hold.
  if (currentGameLevelIndex >= static_cast<int>(gameLevels.size()) || currentGameLevelIndex < 0)
    currentGameLevelIndex = 0;
  if (loadOnAwake) LoadGameLevel();
}

int GameLevelsController::ForcedIndex() const {
  const int count = static_cast<int>(gameLevels.size());
  return desiredLevelIndex < count ? desiredLevelIndex : count - 1;
}

void GameLevelsController::LoadGameLevel() {
  if (useVideoRecordGameLevel && videoRecordGameLevel) {
    videoRecordGameLevel->LoadData();
    onVideoRecordLevelLoad.Invoke();
  } else if (!gameLevels.empty()) {
    if (currentGameLevelIndex >= 0 && currentGameLevelIndex < static_cast<int>(gameLevels.size()) &&
        gameLevels[currentGameLevelIndex])
      gameLevels[currentGameLevelIndex]->LoadData();
  }
  onGameLevelLoad.Invoke();
  if (startGameLevelOnLoad) StartRoutine(WaitAfterLoad());
}

// A level that starts on load runs without the start button, once the
// scene has had a moment to settle.
engine::Routine GameLevelsController::WaitAfterLoad() {
  co_await engine::WaitForSeconds{0.25f};
  GameManager* game = GameManager::Instance();
  if (game && !game->gameStarted()) game->StartGame();
}

void GameLevelsController::CompleteGameLevel() {
  // A second tap while the next level loads must not skip one more level.
  if (loadingInBackground_) return;
  IncreaseGameLevelIndex();
  Reload();
}

void GameLevelsController::LoseGameLevel() { Reload(); }

void GameLevelsController::Reload() {
  if (loadingInBackground_) return;
  engine::Scene& active = engine::SceneManager::GetActiveScene();
  // A scene with a loading screen loads in the background behind its bar.
  LevelLoader* loader = active.buildIndex >= 0 ? engine::World::Current().FindObjectOfType<LevelLoader>(true) : nullptr;
  if (loader) {
    loadingInBackground_ = true;
    loader->LoadLevel(active.buildIndex);
  } else if (active.buildIndex >= 0) {
    engine::SceneManager::LoadScene(active.buildIndex);
  } else if (!active.path.empty()) {
    engine::SceneManager::LoadSceneFile(active.path);
  }
}

void GameLevelsController::IncreaseGameLevelIndex() {
  if (forceLevelIndex) {
    currentGameLevelIndex = ForcedIndex();
    return;
  }
  const bool stored = !ThisRun().active;
  if (stored) Store().SetInt(LEVEL_FAKE, Store().GetInt(LEVEL_FAKE, 0) + 1);
  ++currentGameLevelIndex;
  ++realLevelIndex;
  if (currentGameLevelIndex >= static_cast<int>(gameLevels.size())) currentGameLevelIndex = 0;
  if (!stored) {
    ThisRun() = RunLevel{true, currentGameLevelIndex, realLevelIndex};
    return;
  }
  Store().SetInt(GAME_LEVEL_INDEX, currentGameLevelIndex);
  Store().SetInt(REAL_LEVEL_INDEX, realLevelIndex);
}

int GameLevelsController::GetLevelFakeNumber() const { return Store().GetInt(LEVEL_FAKE, 0); }

static engine::TypeRegistration<GameLevelsController> registration("GameLevelsController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("gameLevels", &GameLevelsController::gameLevels);
  t.Field("videoRecordGameLevel", &GameLevelsController::videoRecordGameLevel);
  t.Field("loadOnAwake", &GameLevelsController::loadOnAwake);
  t.Field("startGameLevelOnLoad", &GameLevelsController::startGameLevelOnLoad);
  t.Field("useVideoRecordGameLevel", &GameLevelsController::useVideoRecordGameLevel);
  t.Field("forceLevelIndex", &GameLevelsController::forceLevelIndex);
  t.Field("desiredLevelIndex", &GameLevelsController::desiredLevelIndex);
  t.Field("onGameLevelLoad", &GameLevelsController::onGameLevelLoad);
  t.Field("onVideoRecordLevelLoad", &GameLevelsController::onVideoRecordLevelLoad);
  t.Field("currentGameLevelIndex", &GameLevelsController::currentGameLevelIndex);
  t.Field("realLevelIndex", &GameLevelsController::realLevelIndex);
  t.Method("LoadGameLevel", &GameLevelsController::LoadGameLevel);
  t.Method("CompleteGameLevel", &GameLevelsController::CompleteGameLevel);
  t.Method("LoseGameLevel", &GameLevelsController::LoseGameLevel);
  t.Method("Reload", &GameLevelsController::Reload);
  t.Method("IncreaseGameLevelIndex", &GameLevelsController::IncreaseGameLevelIndex);
});
