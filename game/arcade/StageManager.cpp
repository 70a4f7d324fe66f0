#include "game/arcade/StageManager.h"

#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/arcade/StageData.h"
#include "game/core/CameraFade.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectExtensions.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"
#include "game/save/SavedKeys.h"

using SaveManagerOf = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

const std::vector<engine::Ref<StageData>>& StageManager::Stages() const {
  static const std::vector<engine::Ref<StageData>> none;
  GameManager* game = GameManager::Instance();
  if (!game || !game->gameData) return none;
  return game->gameData->stages;
}

StageData* StageManager::GetStageData(int stageIndex) const {
  const auto& stages = Stages();
  if (stageIndex < 0 || stageIndex >= static_cast<int>(stages.size())) return nullptr;
  return stages[static_cast<std::size_t>(stageIndex)].get();
}

int StageManager::PlayedIndexFor(int index, int stageCount, bool looping) {
  if (looping && stageCount > 0) {
    // A negative index counts back from the end; a remainder with the sign
    // of the index would name no stage at all.
    const int wrapped = index % stageCount;
    return wrapped < 0 ? wrapped + stageCount : wrapped;
  }
  return index < 0 ? 0 : index;
}

void StageManager::Awake() {
  SaveManagerOf::AddListener(this);
  if (stageContainer) {
    ObjectExtensions::DestroyChildren(*stageContainer);
  } else {
    stageContainer = &engine::World::Current().CreateObject("Stages")->transform();
  }
  if (CameraFade* fade = CameraFade::Instance()) fade->FadeOut(0);
}

void StageManager::Start() {
  if (autoLoad) LoadStage();
}

bool StageManager::Refused(const std::string& request) const {
  if (!loadingStage || loadsRunning == 0) return false;
  engine::Log::Warning("[StageManager] " + sceneObject().Path() + ": " + request +
                       " is refused: a stage is still loading; listen to OnStageStarted to load the next one");
  return true;
}

void StageManager::LoadStage() {
  if (Refused("LoadStage()")) return;
  StartRoutine(LoadRoutine());
}

void StageManager::LoadStage(int stage) {
  if (Refused("LoadStage(" + std::to_string(stage) + ")")) return;
  currentStageIndex = stage;
  // Saved at once: a stage reached is kept even if the game quits right after.
  SaveManagerOf::SetDirty(this, true);
  StartRoutine(LoadRoutine());
}

void StageManager::UnloadCurrentStage() {
  if (!currentStage) return;
  // What the stage changed since the last save goes into the records before
  // its components are gone.
  SaveManagerOf::CollectDirty(this);
  OnStageUnloaded.Invoke(this, engine::EventArgs{});
  engine::Destroy(&currentStage->sceneObject());
  currentStage = nullptr;
}

engine::Routine StageManager::LoadRoutine() {
  // Counted down however the routine ends (a manager switched off stops it).
  struct Running {
    StageManager* manager;
    explicit Running(StageManager* m) : manager(m) { ++manager->loadsRunning; }
    ~Running() { --manager->loadsRunning; }
  } running{this};

  loadingStage = true;
  CameraFade* fade = CameraFade::Instance();
  if (currentStage) {
    state = StageManagerState::Unloading;
    if (fade) {
      engine::TweenRef cover = fade->FadeOut(fadeDuration);
      co_await cover->WaitForCompletion();
    }
    if (currentStage) currentStage->OnStageUnloaded();
    UnloadCurrentStage();
    // The old stage goes at the end of this frame; the new one must not meet
    // it (its saved entities, its colliders, its singletons).
    co_await engine::WaitNextFrame{};
  }
  state = StageManagerState::Unloaded;

  const auto& stages = Stages();
  const int count = static_cast<int>(stages.size());
  const int index = PlayedIndexFor(currentStageIndex < 0 && !stateLoaded ? 0 : currentStageIndex, count, loopStages);
  playedStageIndex = index;
  if (index >= count) {
    // The end of the stage list: nothing more to show, the view stays covered.
    co_await engine::WaitNextFrame{};
    co_return;
  }

  state = StageManagerState::Loading;
  StageData* data = stages[static_cast<std::size_t>(index)].get();
  if (!data || !data->stageTemplate) {
    engine::Log::Error("[StageManager] " + sceneObject().Path() + ": stage " + std::to_string(index) +
                       " of the game data has no stage template; nothing is shown");
    co_return;
  }
  currentStage = engine::Spawn(*data->stageTemplate, stageContainer.get());
  currentStage->SetStageData(data);
  // The new stage's saved entities join the save and read their records.
  SaveManagerOf::Refresh(this);
  OnStageLoaded.Invoke(this, engine::EventArgs{});
  if (currentStage) currentStage->OnStageLoaded();
  state = StageManagerState::Loaded;

  if (fadeInDelay > 0) co_await engine::WaitForSeconds{fadeInDelay};
  if (fade) {
    engine::TweenRef reveal = fade->FadeIn(fadeDuration);
    co_await reveal->WaitForCompletion();
  }
  loadingStage = false;
  if (autoStartStage && currentStage) currentStage->OnStageStarted();
  OnStageStarted.Invoke(this, engine::EventArgs{});
  state = StageManagerState::Started;
  co_await engine::WaitNextFrame{};
}

void StageManager::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  saveData.SetValue(kStageIndexKey, currentStageIndex);
}

void StageManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  if (stateLoaded) return;
  stateLoaded = true;
  if (currentStageIndex != -1) return;
  // A designer-set start index wins over the save; a damaged saved value
  // leaves the first stage.
  currentStageIndex = 0;
  currentStageIndex = saveData.GetValue(kStageIndexKey, 0);
}

static engine::TypeRegistration<StageManager> registration("StageManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("currentStageIndex", &StageManager::currentStageIndex);
  t.Field("stageContainer", &StageManager::stageContainer);
  t.Field("autoLoad", &StageManager::autoLoad);
  t.Field("autoStartStage", &StageManager::autoStartStage);
  t.Field("loopStages", &StageManager::loopStages);
  t.Field("fadeDuration", &StageManager::fadeDuration);
  t.Field("fadeInDelay", &StageManager::fadeInDelay);
  t.Method("LoadStage", static_cast<void (StageManager::*)(int)>(&StageManager::LoadStage));
  t.Method("LoadCurrentStage", &StageManager::LoadCurrentStage);
  t.Method("LoadNextStage", &StageManager::LoadNextStage);
  t.Method("UnloadCurrentStage", &StageManager::UnloadCurrentStage);
});

// Without a saved entity above it the stage index is never kept, and every
// launch starts again at the first stage.
static EntitySaveSystem::SavedKeysRegistration<StageManager> savedKeys(
    [](const StageManager&) { return std::vector<std::string>{StageManager::kStageIndexKey}; },
    EntitySaveSystem::SavedKeys::NeedsEntity);
