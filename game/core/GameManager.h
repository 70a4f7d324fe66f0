#pragma once
// The per-scene game state: the run flags, the six run events the gameplay
// raises and the screens listen to, the runner of this scene and the
// one-time grant of the starting currencies.
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/idle/CurrencyAmount.h"
#include "game/save/ISavedEntityListener.h"

class GameData;
class RunnerPlayerController;
namespace engine {
class Transform;
}

class GameManager : public SceneSingleton<GameManager>, public EntitySaveSystem::ISavedEntityListener {
 public:
  static constexpr const char* kFirstRunKey = "first-run";

  engine::Ref<GameData> gameData;
  engine::Ref<RunnerPlayerController> Player;
  std::vector<IdleFramework::CurrencyAmount> startingCurrencies;
  engine::HookableEvent<> OnGameLost;
  engine::HookableEvent<> OnGameWon;
  engine::HookableEvent<> OnGameStart;
  engine::HookableEvent<> OnEndGameStart;
  engine::HookableEvent<> OnEndGameWon;
  engine::HookableEvent<> OnEndGameLost;
  engine::Ref<engine::Transform> endGameCam;
  bool firstRun = true;

  bool gameStarted() const { return gameStarted_; }
  void SetGameStarted(bool value) { gameStarted_ = value; }
  bool endGameStarted() const { return endGameStarted_; }
  void SetEndGameStarted(bool value) { endGameStarted_ = value; }

  void Awake() override;
  void Start() override;

  void StartGame();
  void StartEndGame();

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 private:
  bool gameStarted_ = false;
  bool endGameStarted_ = false;
};
