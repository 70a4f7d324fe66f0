/*
 * Connects the buttons and the game manager's win and loss events to the screens. Button handlers
 * pass the request on to GameManager or GameLevelsController, or change the time scale; the win
 * and loss events show the matching screen, the fail screen after an optional wait. That wait is
 * tracked in failPending_, shared by LoseGame, OnEnable and the routine, so that one wait runs at
 * a time and an interrupted one is taken up again.
 */
#include "game/core/UIManager.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"

namespace {

// Accepts an unset screen, since the pause screen is registered as an optional field.
void Show(const engine::Ref<engine::Transform>& screen, bool on) {
  if (screen) screen->sceneObject().SetActive(on);
}

// Skips a button that is not set, so a layout may leave out the optional ones, such as pause or
// exit.
void Wire(const engine::Ref<engine::Button>& button, UIManager* self, void (UIManager::*handler)()) {
  if (button) button->onClick.AddListener(self, handler);
}

}  // namespace

void UIManager::Start() {
  Wire(startButton, this, &UIManager::StartGame);
  Wire(retryButton, this, &UIManager::RetryGame);
  Wire(restartButton, this, &UIManager::RestartGame);
  Wire(pauseButton, this, &UIManager::Pause);
  Wire(unPauseButton, this, &UIManager::UnPause);
  Wire(exitButton, this, &UIManager::QuitGame);
  Wire(nextButton, this, &UIManager::NextLevel);
  // A game manager kept across scene loads outlives this screen set: the
  // events drop these listeners when the screens are destroyed.
  if (GameManager* game = GameManager::Instance()) {
    // The run and the end game each raise their own event, but both lead to the same handler. A
    // second win only activates the success screen again.
    game->OnEndGameWon.AddListener(this, &UIManager::WonGame);
    game->OnGameWon.AddListener(this, &UIManager::WonGame);
    game->OnGameLost.AddListener(this, &UIManager::LoseGame);
    game->OnEndGameLost.AddListener(this, &UIManager::LoseGame);
  }
}

// Switching the screens off stops the wait; a loss still waiting is shown
// once they are back rather than never.
void UIManager::OnEnable() {
  // The wait starts again from its full length: with a delay of 2 seconds, switching off after 1.5
  // means another 2 seconds once the screens are back.
  if (failPending_) StartRoutine(ShowFailScreenLater());
}

void UIManager::StartGame() {
  if (startButton) startButton->sceneObject().SetActive(false);
  if (GameManager* game = GameManager::Instance()) game->StartGame();
}

void UIManager::Pause() {
  Show(pauseScreen, true);
  // The time scale is shared by the whole game and stays at 0 until UnPause or RestartGame sets it
  // back to 1.
  engine::Time::SetTimeScale(0);
}

void UIManager::UnPause() {
  engine::Time::SetTimeScale(1);
  Show(pauseScreen, false);
}

void UIManager::RestartGame() {
  // Restart may be chosen from the pause screen, where the scale is 0, so it is restored before
  // the level is reloaded.
  engine::Time::SetTimeScale(1);
  if (GameLevelsController* levels = GameLevelsController::Instance()) levels->Reload();
}

void UIManager::RetryGame() {
  // Retry reports the level as lost to the levels controller instead of reloading it, and leaves
  // the time scale alone.
  if (GameLevelsController* levels = GameLevelsController::Instance()) levels->LoseGameLevel();
}

void UIManager::NextLevel() {
  if (GameLevelsController* levels = GameLevelsController::Instance()) levels->CompleteGameLevel();
}

void UIManager::LoseGame() {
  // A delay of zero or less shows the screen at once, without a routine and without touching
  // failPending_.
  if (failScreenDelay <= 0) {
    Show(failLevel, true);
    return;
  }
  // A second loss while waiting (the run and then the end game) keeps the first wait.
  if (failPending_) return;
  // Set before the routine starts, because the routine clears it when the wait is over; until then
  // it also tells OnEnable that a loss is still to be shown.
  failPending_ = true;
  StartRoutine(ShowFailScreenLater());
}

engine::Routine UIManager::ShowFailScreenLater() {
  co_await engine::WaitForSeconds{failScreenDelay};
  // Cleared once the wait is over, so that switching the screens off and on later does not start
  // another one.
  failPending_ = false;
  Show(failLevel, true);
}

void UIManager::WonGame() { Show(succesLevel, true); }

void UIManager::QuitGame() { engine::Application::Quit(); }

// Required marks the references that the basic flow of start, next, retry, win and loss depends
// on; those given as Field may stay unset, and the code above tests for that. The handlers are
// registered by name as well.
static engine::TypeRegistration<UIManager> registration("UIManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("startButton", &UIManager::startButton);
  t.Required("nextButton", &UIManager::nextButton);
  t.Required("retryButton", &UIManager::retryButton);
  t.Field("pauseButton", &UIManager::pauseButton);
  t.Field("unPauseButton", &UIManager::unPauseButton);
  t.Field("exitButton", &UIManager::exitButton);
  t.Field("restartButton", &UIManager::restartButton);
  t.Required("failLevel", &UIManager::failLevel);
  t.Required("succesLevel", &UIManager::succesLevel);
  t.Field("pauseScreen", &UIManager::pauseScreen);
  t.Field("failScreenDelay", &UIManager::failScreenDelay);
  t.Method("StartGame", &UIManager::StartGame);
  t.Method("Pause", &UIManager::Pause);
  t.Method("UnPause", &UIManager::UnPause);
  t.Method("RestartGame", &UIManager::RestartGame);
  t.Method("RetryGame", &UIManager::RetryGame);
  t.Method("NextLevel", &UIManager::NextLevel);
  t.Method("LoseGame", &UIManager::LoseGame);
  t.Method("WonGame", &UIManager::WonGame);
  t.Method("QuitGame", &UIManager::QuitGame);
});
