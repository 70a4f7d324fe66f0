/*
 * Runs the start and end-game switches of a run and pays out the starting currencies a single
 * time. Awake registers the manager with the save system, LoadSavedState and SaveState carry
 * firstRun across sessions, and Start grants only while that flag is still true. A saved false
 * therefore has to be loaded before Start to hold the grant back.
 */
#include "game/core/GameManager.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameData.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"

using EntitySaveSystem::BaseSaveManager;
using EntitySaveSystem::SaveData;

void GameManager::Awake() {
  engine::Application::SetKeepScreenAwake(true);
  BaseSaveManager<SaveData>::AddListener(this);
  if (!Player) Player = engine::FindObjectOfType<RunnerPlayerController>();
}

void GameManager::Start() {
  // A level spawned after this manager woke up brings its runner only now.
  if (!Player) Player = engine::FindObjectOfType<RunnerPlayerController>();
  // The grant sets amounts rather than adding: an entry of 100 leaves 100 whatever was held
  // before. Entries without a currency are skipped.
  if (!firstRun) return;
  for (const IdleFramework::CurrencyAmount& entry : startingCurrencies)
    if (IdleFramework::CurrencyController* currency = entry.Currency()) currency->SetAmount(entry.value);
  firstRun = false;
  // The cleared flag must reach the save file even when no currency changed.
  BaseSaveManager<SaveData>::SetDirty(this, false);
}

// The flag is set before the event, so a listener that asks gameStarted() already gets true.
// Nothing blocks a second call, which raises the event again.
void GameManager::StartGame() {
  gameStarted_ = true;
  OnGameStart.Invoke();
}

void GameManager::StartEndGame() {
  endGameStarted_ = true;
  OnEndGameStart.Invoke();
  // The camera object is switched on only after every listener has run.
  if (endGameCam) endGameCam->sceneObject().SetActive(true);
}

void GameManager::SaveState(EntitySaveSystem::SavedEntityData& saveData) { saveData.SetValue(kFirstRunKey, firstRun); }

void GameManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  // The current value doubles as the default, so a save without this key leaves firstRun as it
  // was.
  firstRun = saveData.GetValue(kFirstRunKey, firstRun);
}

static engine::TypeRegistration<GameManager> registration("GameManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("gameData", &GameManager::gameData);
  t.Field("Player", &GameManager::Player);
  t.Field("startingCurrencies", &GameManager::startingCurrencies);
  t.Field("OnGameLost", &GameManager::OnGameLost);
  t.Field("OnGameWon", &GameManager::OnGameWon);
  t.Field("OnGameStart", &GameManager::OnGameStart);
  t.Field("OnEndGameStart", &GameManager::OnEndGameStart);
  t.Field("OnEndGameWon", &GameManager::OnEndGameWon);
  t.Field("OnEndGameLost", &GameManager::OnEndGameLost);
  t.Field("endGameCam", &GameManager::endGameCam);
  t.Field("firstRun", &GameManager::firstRun);
  t.Method("StartGame", &GameManager::StartGame);
  t.Method("StartEndGame", &GameManager::StartEndGame);
});
