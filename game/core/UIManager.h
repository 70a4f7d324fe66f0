#pragma once
// Wires the HUD buttons to the game flow and to level progression, and shows
// the pause, fail and success screens.
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class UIManager : public Singleton<UIManager> {
 public:
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<engine::Button> unPauseButton;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Transform> failLevel;
  engine::Ref<engine::Transform> succesLevel;
  engine::Ref<engine::Transform> pauseScreen;

  void Start() override;

  void StartGame();
  void Pause();
  void UnPause();
  void RestartGame();
  void RetryGame();
  void NextLevel();
  void LoseGame();
  void WonGame();
  void QuitGame();
};
