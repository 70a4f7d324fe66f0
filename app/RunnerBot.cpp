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
#include "engine/physics/BoxCollider.h"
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
#include "game/runner/ObstacleSpinner.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerEnemyController.h"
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
  // When the runner fell: the fail screen shows a moment later.
  float fellAt = -1;
  bool won = false;
  int results = 0;
  std::string lastResult;
  float pointerX = 0;
  bool repress = false;
  float lastPower = -1;
  // What the bot looks at, found once per level (every level is a new scene).
  engine::Ref<GameManager> seenGame;
  engine::Ref<UIManager> ui;
  // The screens the bot pressed next or retry on: a level loaded in the
  // background replaces them only later, and a start pressed before that
  // would start the level that is going away.
  engine::Ref<UIManager> leaving;
  std::vector<engine::Ref<SegmentController>> segments;
  std::vector<engine::Ref<ObstacleController>> obstacles;
  std::vector<engine::Ref<RunnerEnemyController>> enemies;
  std::function<void(const std::string&)> onPress;
  BotStrategy strategy = BotStrategy::Best;
  unsigned seed = 0;
};

BotState& Bot() {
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

// Something on the road close ahead that the runner may run into: where it
// is, how far ahead, how much the strategy wants to touch it (below 0: keep
// away) and how near counts as touching.
struct RoadThing {
  float lane, ahead, want, reach;
};

// How far across the road an obstacle reaches from its middle, with the
// runner's half width and a little room: a turning bar sweeps a circle of its
// half length, a wall its half width.
float ObstacleReach(const ObstacleController& obstacle) {
  const auto* box = obstacle.GetComponent<engine::BoxCollider>();
  if (!box) return 1.6f;
  const engine::Vector3 half = box->worldHalfExtents();
  return (obstacle.GetComponent<ObstacleSpinner>() ? std::hypot(half.x, half.z) : half.x) + 0.6f;
}

// Obstacles and the enemies still standing, as the strategy sees them: the
// best bot takes an enemy no stronger than the runner (its power is
// absorbed) and keeps away from stronger ones and from obstacles; the worst
// bot wants exactly those and keeps away from the enemies it could absorb.
std::vector<RoadThing> ThingsAhead(const BotState& s, const RunnerPlayerShooterController& runner,
                                   float runnerPower, float before) {
  const engine::Transform& root = runner.transform();
  const engine::Vector3 at = root.position(), forward = root.forward(), right = root.right();
  const float sign = s.strategy == BotStrategy::Worst ? -1.0f : 1.0f;
  std::vector<RoadThing> things;
  // The reach is asked for only of things in the window: the level's other
  // obstacles would each cost a look at their colliders every frame.
  auto add = [&](const engine::Vector3& p, float want, auto reachOf) {
    const float ahead = engine::Vector3::Dot(p - at, forward);
    want *= sign;
    // An enemy met exchanges power only when its attack is over, so the
    // runner keeps to its lane for a moment after passing one it wants.
    const float behind = want > 0 ? -8.0f : -1.5f;
    if (ahead > behind && ahead < 18 && ahead < before)
      things.push_back({engine::Vector3::Dot(p - at, right), ahead, want, reachOf()});
  };
  for (const auto& obstacle : s.obstacles)
    if (obstacle && obstacle->sceneObject().activeInHierarchy())
      add(obstacle->transform().position(), -1, [&] { return ObstacleReach(*obstacle); });
  for (const auto& enemy : s.enemies) {
    if (!enemy || !enemy->IsAlive() || !enemy->sceneObject().activeInHierarchy()) continue;
    const PowerController* power = enemy->GetPowerController();
    const bool beatable = power && power->Power() <= runnerPower;
    // An enemy walks up to the runner, so keeping clear needs a wider berth.
    add(enemy->transform().position(), beatable ? 1.0f : -1.0f, [beatable] { return beatable ? 1.4f : 2.2f; });
  }
  return things;
}

// Where the runner should be across the road: in the lane of the best gate
// of the next segment, unless something closer ahead is to be taken or
// avoided first.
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
  // Beyond the input's bounds the finger would travel without moving the runner.
  if (InputController* input = InputController::Instance())
    target = std::clamp(target, std::min(input->bounds.x, input->bounds.y), std::max(input->bounds.x, input->bounds.y));
  if (s.strategy == BotStrategy::Random) return target;
  const PowerController* power = runner.GetComponent<PowerController>();
  const std::vector<RoadThing> things = ThingsAhead(s, runner, power ? power->Power() : 0, nearest);
  if (things.empty()) return target;
  // Each place across the road is worth what it touches, the nearest things
  // counting most; among equals the one nearest the chosen gate wins.
  float best = target, bestWorth = -1e9f;
  for (float x = -2.4f; x <= 2.41f; x += 0.1f) {
    if (InputController* input = InputController::Instance(); input && (x < input->bounds.x - 1e-3f || x > input->bounds.y + 1e-3f))
      continue;
    float worth = -0.01f * std::fabs(x - target);
    for (const RoadThing& t : things) {
      const float touch = 1 - std::fabs(x - t.lane) / t.reach;
      if (touch > 0) worth += t.want * (0.5f + 0.5f * touch) / (1 + std::max(0.0f, t.ahead) / 6);
    }
    if (worth > bestWorth) bestWorth = worth, best = x;
  }
  return best;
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
  BotState& s = Bot();
  s = BotState{};
  s.strategy = strategy;
  s.seed = seed;
  s.input = &engine::Input::UseScripted();
  engine::Log::Debug("RunnerBot: attached");
}

void OnRunnerBotPress(std::function<void(const std::string&)> listener) { Bot().onPress = std::move(listener); }

int RunnerBotResults() { return Bot().results; }

std::string RunnerBotLastResult() { return Bot().lastResult; }

void StepRunnerBot(engine::World& world) {
  BotState& s = Bot();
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
      if (s.leaving) {
        s.framesInPhase = 0;
        break;
      }
      // A short pause lets the freshly loaded scene run its first frames.
      if (s.framesInPhase > 20 && Usable(ui->startButton)) {
        Press(s, *ui->startButton, "start");
        s.lastPower = -1;
        s.runStart = engine::Time::time();
        s.fellAt = -1;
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
        const float ended = !s.won && s.fellAt >= 0 ? s.fellAt : engine::Time::time();
        s.lastResult = "level " + std::to_string(LevelNumber()) + (s.won ? " won" : " lost") + " after " +
                       engine::FormatFixed(ended - s.runStart, 1) + " s";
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
        auto enemies = world.FindObjectsOfType<RunnerEnemyController>();
        s.enemies.assign(enemies.begin(), enemies.end());
      }
      // What happened to the runner, for a designer reading --verbose.
      if (const PowerController* power = runner->GetComponent<PowerController>(); power && power->Power() != s.lastPower) {
        if (s.lastPower >= 0)
          engine::Log::Debug("RunnerBot: power " + engine::FormatFixed(s.lastPower, 0) + " -> " +
                             engine::FormatFixed(power->Power(), 0) + " at " +
                             engine::FormatFixed(runner->transform().position().z, 1) + " along the road");
        s.lastPower = power->Power();
        if (!power->isAlive && s.fellAt < 0) s.fellAt = engine::Time::time();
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
        s.leaving = s.ui;
        Enter(s, Phase::WaitForStart);
      }
      break;
    }
  }
}
