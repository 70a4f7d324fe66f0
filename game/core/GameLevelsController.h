#pragma once
// Decides which level template to spawn, keeps the level counters in the
// preference store and moves on (or replays) by reloading the whole scene.
#include <string>
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonBehaviour.h"

class GameLevelData;

class GameLevelsController : public SingletonBehaviour<GameLevelsController> {
 public:
  static constexpr const char* GAME_LEVEL_INDEX = "GAME_LEVEL_INDEX";
  static constexpr const char* REAL_LEVEL_INDEX = "REAL_LEVEL_INDEX";
  static constexpr const char* LEVEL_FAKE = "levelFake";

  std::vector<engine::Ref<GameLevelData>> gameLevels;
  engine::Ref<GameLevelData> videoRecordGameLevel;
  bool loadOnAwake = true;
  bool startGameLevelOnLoad = false;
  bool useVideoRecordGameLevel = false;
  bool forceLevelIndex = false;
  int desiredLevelIndex = 0;
  engine::HookableEvent<> onGameLevelLoad;
  engine::HookableEvent<> onVideoRecordLevelLoad;
  int currentGameLevelIndex = 0;
  int realLevelIndex = 1;

  int CurrentGameLevelIndex() const { return currentGameLevelIndex; }
  int RealLevelIndex() const { return realLevelIndex; }

  // Plays the level at `index` in this run without touching the stored
  // counters: the run starts there and moves on in memory only, so trying a
  // level never costs a player their progress. A negative index ends it.
  static void PlayLevelThisRun(int index);

  void Awake() override;

  void LoadGameLevel();
  void CompleteGameLevel();
  void LoseGameLevel();
  void Reload();
  void IncreaseGameLevelIndex();
  int GetLevelFakeNumber() const;

 private:
  // Set once a background reload is under way (it takes several frames):
  // this controller goes with the scene, so the flag is never cleared.
  bool loadingInBackground_ = false;
  int ForcedIndex() const;
  engine::Routine WaitAfterLoad();
};
