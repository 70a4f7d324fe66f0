#include "app/RunnerBot.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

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
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/runner/ChangeWeaponGateController.h"
#include "game/runner/InputController.h"
#include "game/runner/ObstacleController.h"
#include "game/runner/RunnerPlayerShooterController.h"
#include "game/runner/SegmentController.h"
#include "game/runner/UpgradeWeaponGateController.h"
#include "game/runner/WeaponController.h"
#include "game/runner/WeaponsManager.h"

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
  float pointerX = 0;
  bool repress = false;
  // What the bot looks at, found once per level (every level is a new scene).
  engine::Ref<GameManager> seenGame;
  engine::Ref<UIManager> ui;
  std::vector<engine::Ref<SegmentController>> segments;
  std::vector<engine::Ref<ObstacleController>> obstacles;
  std::function<void(const std::string&)> onPress;
  BotStrategy strategy = BotStrategy::Best;
  unsigned seed = 0;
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

void Press(BotState& s, engine::Button& button, const char* name) {
  button.Press();
  if (s.onPress) s.onPress(name);
}

void Enter(BotState& s, Phase phase) {
  s.phase = phase;
  s.framesInPhase = 0;
}

// How much better the run gets through a gate: the change of the statistic
// it touches as a log ratio, weighted by how much that statistic matters to
// getting through (fire rate most, then range, then damage).
float GateScore(const GateController& gate, const WeaponsManager& m, const RunnerPlayerShooterController* runner) {
  using Op = UpgradeWeaponGateController::Operation;
  using Type = UpgradeWeaponGateController::GateType;
  if (auto* up = dynamic_cast<const UpgradeWeaponGateController*>(&gate)) {
    float base = m.baseFireRate, add = m.WeaponGlobalFireRate, mult = m.WeaponGlobalFireRateMultiplier, weight = 1.0f;
    if (up->gateType == Type::Range)
      base = m.baseRange, add = m.WeaponGlobalRange, mult = m.WeaponGlobalRangeMultiplier, weight = 0.6f;
    if (up->gateType == Type::Damage)
      base = m.baseDamage, add = m.WeaponGlobalDamage, mult = m.WeaponGlobalDamageMultiplier, weight = 0.4f;
    const bool floored = up->gateType == Type::FireRate;
    auto stat = [&](float a, float k) { return k * (floored ? std::max(0.0f, base + a) : base + a); };
    const float before = stat(add, mult);
    float a = add, k = mult;
    switch (up->operation) {
      case Op::Sum: a += up->value; break;
      case Op::Subtract: a -= up->value; break;
      case Op::Mult: k *= up->value; break;
      case Op::Divide: if (up->value != 0) k /= up->value; break;
    }
    return weight * std::log(std::max(stat(a, k), 1e-3f) / std::max(before, 1e-3f));
  }
  if (auto* swap = dynamic_cast<const ChangeWeaponGateController*>(&gate)) {
    const WeaponController* held = runner ? runner->CurrentWeapon() : nullptr;
    if (held && held->WeaponType() == swap->weaponType) return 0;
    if (swap->weaponType == WeaponType::MachineGun) return 0.35f;
    if (swap->weaponType == WeaponType::Slingshot) return 0.1f;
    return 0;
  }
  return 0;
}

// A gate's score as the strategy sees it: the worst bot wants the lowest,
// the random one a draw fixed by the seed, the segment and the gate.
float StrategyScore(const BotState& s, float score, std::ptrdiff_t segment, std::ptrdiff_t gate) {
  if (s.strategy == BotStrategy::Worst) return -score;
  if (s.strategy == BotStrategy::Random) {
    std::seed_seq seq{s.seed, static_cast<unsigned>(segment), static_cast<unsigned>(gate)};
    std::mt19937 draw(seq);
    return static_cast<float>(draw() % 1000000u);
  }
  return score;
}

// Where the runner should be across the road: in the lane of the best gate
// of the next segment, moved aside from an obstacle close ahead.
float TargetLane(BotState& s, RunnerPlayerShooterController& runner) {
  engine::Transform& root = runner.transform();
  const engine::Vector3 at = root.position(), forward = root.forward(), right = root.right();
  auto ahead = [&](const engine::Vector3& p) { return engine::Vector3::Dot(p - at, forward); };
  auto across = [&](const engine::Vector3& p) { return engine::Vector3::Dot(p - at, right); };
  float target = 0;
  float nearest = 1e9f;
  WeaponsManager* m = WeaponsManager::Instance();
  for (const auto& seg : s.segments) {
    if (!seg) continue;
    const float d = ahead(seg->transform().position());
    if (d < -0.5f || d > nearest) continue;
    const GateController* best = nullptr;
    float bestScore = -1e9f;
    for (const auto& gate : seg->Gates()) {
      if (!gate || !gate->gateEnabled) continue;
      const float score = StrategyScore(s, GateScore(*gate, *m, &runner), &seg - s.segments.data(), &gate - seg->Gates().data());
      if (score > bestScore) bestScore = score, best = gate.get();
    }
    if (!best) continue;
    nearest = d;
    target = across(best->transform().position());
  }
  std::vector<float> blocked;
  for (const auto& obstacle : s.obstacles) {
    if (!obstacle) continue;
    const float d = ahead(obstacle->transform().position());
    if (d > -1.5f && d < 16 && d < nearest) blocked.push_back(across(obstacle->transform().position()));
  }
  if (blocked.empty() || s.strategy == BotStrategy::Random) return target;
  if (s.strategy == BotStrategy::Worst) {
    // Straight at the obstacle nearest to the lane it was heading for.
    float hit = blocked.front();
    for (float lane : blocked)
      if (std::fabs(lane - target) < std::fabs(hit - target)) hit = lane;
    return hit;
  }
  // The free place across the road nearest to where the runner wanted to be.
  float best = target, bestMiss = 1e9f;
  for (float x = -2.4f; x <= 2.4f; x += 0.1f) {
    bool free = true;
    for (float lane : blocked) free = free && std::fabs(x - lane) > 1.6f;
    if (free && std::fabs(x - target) < bestMiss) bestMiss = std::fabs(x - target), best = x;
  }
  target = best;
  return target;
}

int LevelNumber() {
  GameLevelsController* levels = GameLevelsController::Instance();
  return levels ? levels->RealLevelIndex() : 0;
}

}  // namespace

bool ParseBotStrategy(const std::string& name, BotStrategy& out) {
  static const std::pair<const char*, BotStrategy> names[] = {
      {"best", BotStrategy::Best}, {"worst", BotStrategy::Worst}, {"random", BotStrategy::Random}, {"idle", BotStrategy::Idle}};
  for (const auto& [n, strategy] : names)
    if (name == n) return out = strategy, true;
  return false;
}

void AttachRunnerBot(engine::World&, BotStrategy strategy, unsigned seed) {
  BotState& s = State();
  s = BotState{};
  s.strategy = strategy;
  s.seed = seed;
  s.input = &engine::Input::UseScripted();
  engine::Log::Debug("RunnerBot: attached");
}

void OnRunnerBotPress(std::function<void(const std::string&)> listener) { State().onPress = std::move(listener); }

int RunnerBotResults() { return State().results; }

std::string RunnerBotLastResult() { return State().lastResult; }

void StepRunnerBot(engine::World& world) {
  BotState& s = State();
  if (!s.input) return;
  ++s.framesInPhase;
  // Found in the scene, never made: the bot must not add a manager to a scene without one.
  if (!s.ui) s.ui = world.FindObjectOfType<UIManager>();
  UIManager* ui = s.ui.get();
  if (!ui) return;

  const float width = static_cast<float>(engine::Application::screenWidth());
  const float height = static_cast<float>(engine::Application::screenHeight());
  switch (s.phase) {
    case Phase::WaitForStart:
      // A short pause lets the freshly loaded scene run its first frames.
      if (s.framesInPhase > 20 && Usable(ui->startButton)) {
        Press(s, *ui->startButton, "start");
        s.runStart = engine::Time::time();
        s.pointerX = width * 0.5f;
        s.input->PressPointer({s.pointerX, height * 0.4f});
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
      GameManager* game = GameManager::Instance();
      auto* runner = game ? dynamic_cast<RunnerPlayerShooterController*>(game->Player.get()) : nullptr;
      InputController* input = InputController::Instance();
      if (!runner || !input) break;
      if (s.repress) {
        // A fresh press moves nothing, so the finger can start again from the middle.
        s.pointerX = width * 0.5f;
        s.input->PressPointer({s.pointerX, height * 0.4f});
        s.repress = false;
        break;
      }
      if (s.seenGame != game) {
        s.seenGame = game;
        auto segments = world.FindObjectsOfType<SegmentController>();
        s.segments.assign(segments.begin(), segments.end());
        auto obstacles = world.FindObjectsOfType<ObstacleController>();
        s.obstacles.assign(obstacles.begin(), obstacles.end());
      }
      if (s.strategy == BotStrategy::Idle) break;
      const float target = TargetLane(s, *runner);
      const float sensibility = input->inputSensibility != 0 ? input->inputSensibility : 1;
      const float step = std::clamp((target - input->swipeValue) * 150 / sensibility, -25.0f, 25.0f);
      s.pointerX += step;
      if (s.pointerX < width * 0.05f || s.pointerX > width * 0.95f) {
        s.input->ReleasePointer();
        s.repress = true;
        break;
      }
      s.input->PressPointer({s.pointerX, height * 0.4f});
      break;
    }
    case Phase::ShowingResult: {
      if (s.framesInPhase < 60) break;
      const engine::Ref<engine::Button>& next = s.won ? ui->nextButton : ui->retryButton;
      if (Usable(next)) {
        Press(s, *next, s.won ? "next" : "retry");
        Enter(s, Phase::WaitForStart);
      }
      break;
    }
  }
}
