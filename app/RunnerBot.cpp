#include "app/RunnerBot.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameLevelsController.h"
#include "game/core/UIManager.h"

namespace {

enum class Phase { WaitForStart, Running, ShowingResult };

struct BotState {
  engine::ScriptedInputSource* input = nullptr;
  Phase phase = Phase::WaitForStart;
  int framesInPhase = 0;
  float runStart = 0;
  bool won = false;
  int results = 0;
  std::string lastResult;
};

BotState& State() {
  static BotState state;
  return state;
}

bool Shown(const engine::Ref<engine::Transform>& screen) {
  return screen && screen->sceneObject().activeInHierarchy();
}

bool Usable(const engine::Ref<engine::Button>& button) {
  return button && button->sceneObject().activeInHierarchy() && button->IsInteractable();
}

void Enter(BotState& s, Phase phase) {
  s.phase = phase;
  s.framesInPhase = 0;
}

int LevelNumber() {
  GameLevelsController* levels = GameLevelsController::Instance();
  return levels ? levels->RealLevelIndex() : 0;
}

}  // namespace

void AttachRunnerBot(engine::World&) {
  BotState& s = State();
  s = BotState{};
  s.input = &engine::Input::UseScripted();
  engine::Log::Debug("RunnerBot: attached");
}

int RunnerBotResults() { return State().results; }

std::string RunnerBotLastResult() { return State().lastResult; }

void StepRunnerBot(engine::World& world) {
  BotState& s = State();
  if (!s.input) return;
  ++s.framesInPhase;
  UIManager* ui = world.FindObjectOfType<UIManager>();
  if (!ui) return;

  const float width = static_cast<float>(engine::Application::screenWidth());
  const float height = static_cast<float>(engine::Application::screenHeight());
  switch (s.phase) {
    case Phase::WaitForStart:
      // A short pause lets the freshly loaded scene run its first frames.
      if (s.framesInPhase > 20 && Usable(ui->startButton)) {
        ui->startButton->Press();
        s.runStart = engine::Time::time();
        s.input->PressPointer({width * 0.5f, height * 0.4f});
        Enter(s, Phase::Running);
      }
      break;
    case Phase::Running: {
      if (Shown(ui->succesLevel) || Shown(ui->failLevel)) {
        s.won = Shown(ui->succesLevel);
        s.input->ReleasePointer();
        ++s.results;
        s.lastResult = "level " + std::to_string(LevelNumber()) + (s.won ? " won" : " lost") + " after " +
                       engine::FormatFixed(engine::Time::time() - s.runStart, 1) + " s";
        engine::Log::Info("RunnerBot: " + s.lastResult);
        Enter(s, Phase::ShowingResult);
        break;
      }
      // Weave across the road: a slow sweep of a third of the screen each way.
      const float t = engine::Time::time() - s.runStart;
      s.input->PressPointer({width * (0.5f + 0.18f * std::sin(t * 1.3f)), height * 0.4f});
      break;
    }
    case Phase::ShowingResult: {
      if (s.framesInPhase < 60) break;
      const engine::Ref<engine::Button>& next = s.won ? ui->nextButton : ui->retryButton;
      if (Usable(next)) {
        next->Press();
        Enter(s, Phase::WaitForStart);
      }
      break;
    }
  }
}
