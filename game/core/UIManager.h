#pragma once
// Wires the HUD buttons to the game flow and to level progression, and shows
// the pause, fail and success screens.
#include "engine/routine/Routine.h"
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
  // Seconds of game time between losing and the fail screen, so the fall
  // (the ragdoll, the weapon thrown off) is seen before the screen covers it.
  float failScreenDelay = 0;

  void Start() override;
  void OnEnable() override;

  void StartGame();
  void Pause();
  void UnPause();
  void RestartGame();
  void RetryGame();
  void NextLevel();
  void LoseGame();
  void WonGame();
  void QuitGame();

  bool failScreenPending() const { return failPending_; }

 private:
  engine::Routine ShowFailScreenLater();
  bool failPending_ = false;
};
