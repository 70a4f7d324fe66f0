#pragma once
// Plays the arcade world's stages one after another: spawns the current
// stage's template under a container, removes the previous one, hides every
// change behind the camera overlay and saves the index of the stage. Its
// listeners hear of each stage's loading, start and unloading.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/arcade/StageController.h"
#include "game/arcade/StageManagerState.h"
#include "game/core/SceneSingleton.h"
#include "game/save/ISavedEntityListener.h"

class StageData;

class StageManager : public SceneSingleton<StageManager>, public EntitySaveSystem::ISavedEntityListener {
 public:
  static constexpr const char* kStageIndexKey = "current_stage_index";

  // Designer-set; -1 takes the saved index.
  int currentStageIndex = -1;
  engine::Ref<engine::Transform> stageContainer;
  bool autoLoad = true;
  bool autoStartStage = true;
  bool loopStages = true;
  // Below 0: the overlay's own default.
  float fadeDuration = -1;
  float fadeInDelay = 0;
  engine::EventHandler<> OnStageLoaded;
  engine::EventHandler<> OnStageStarted;
  engine::EventHandler<> OnStageUnloaded;

  StageManagerState State() const { return state; }
  bool LoadingStage() const { return loadingStage; }
  StageController* CurrentStage() const { return currentStage.get(); }
  int CurrentStageIndex() const { return currentStageIndex; }
  int PlayedStageIndex() const { return playedStageIndex; }
  // The game data's stage list (empty without a game manager or game data).
  const std::vector<engine::Ref<StageData>>& Stages() const;

  void Awake() override;
  void Start() override;

  void LoadStage();
  void LoadCurrentStage() { LoadStage(); }
  void LoadStage(int stage);
  void LoadNextStage() { LoadStage(currentStageIndex + 1); }
  void UnloadCurrentStage();
  StageData* GetStageData(int stageIndex) const;
  StageData* GetCurrentStageData() const { return GetStageData(playedStageIndex); }

  // The stage the index plays: wrapped into the list when looping, the first
  // for a negative index otherwise. Past the end (no looping, or no stages)
  // it stays past the end, which is the end of the list.
  static int PlayedIndexFor(int index, int stageCount, bool looping);

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 private:
  engine::Routine LoadRoutine();
  // One load at a time: a second request while the routine runs is refused
  // (a second routine would spawn a second stage beside the first).
  bool Refused(const std::string& request) const;

  StageManagerState state = StageManagerState::None;
  int playedStageIndex = 0;
  bool loadingStage = false;
  engine::Ref<StageController> currentStage;
  bool stateLoaded = false;
  // Load routines not yet ended; one still in its last frame after the start
  // does not hold up the next load.
  int loadsRunning = 0;
};
