// Every shipped level played to its result by the best bot, headless, as the
// program plays it (`game --headless --bot runner:best --level N`): simulated
// seconds per wall-clock second for each level, against the 200 the balance
// report needs to stay well under a minute. A level the bot does not bring
// to a result within the program's frame budget makes its figure INVALID
// (and the program's exit code 1): the speed of a run that never ends says
// nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "app/ProgramSetup.h"
#include "app/RunnerBot.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelsController.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTarget = 200;
constexpr int kLevels = 10;

struct Figure {
  double simulated = 0, wall = 0;
  std::string result;  // empty: the run reached no result
};
std::map<int, Figure> g_figures;

// One run as the program's headless loop makes it: the first scene, the bot
// attached, frames of 1/60 s until the bot's first run ends or the budget is spent.
Figure PlayLevel(int level) {
  Figure figure;
  PreferenceStore::UseMemory();
  GameLevelsController::PlayLevelThisRun(level - 1);
  const auto start = std::chrono::steady_clock::now();
  {
    World world;
    if (SceneManager::LoadSceneNow(0)) {
      AttachRunnerBot(world, BotStrategy::Best);
      Application::SetPlaying(true);
      for (long long n = 0; n < kRunnerBotFrames && RunnerBotResults() == 0; ++n) {
        StepRunnerBot(world);
        world.Step(kFrame);
      }
      Application::SetPlaying(false);
      figure.simulated = world.time().time;
      if (RunnerBotResults() > 0) figure.result = RunnerBotLastResult();
    }
  }
  figure.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  GameLevelsController::PlayLevelThisRun(-1);
  return figure;
}

void BM_LevelPlayedByTheBestBot(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Figure figure;
  for (auto _ : state) figure = PlayLevel(level);
  state.counters["simulated_s"] = figure.simulated;
  state.counters["simulated_s_per_wall_s"] = figure.simulated / figure.wall;
  if (figure.result.empty()) state.SkipWithError("INVALID: the bot's run reached no result");
  g_figures[level] = figure;
}
BENCHMARK(BM_LevelPlayedByTheBestBot)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  Log::SetEcho(false);
  PrepareProgram("");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bool invalid = false;
  int slowestLevel = 0;
  double slowest = 0;
  for (const auto& [level, f] : g_figures) {
    const double speed = f.simulated / f.wall;
    if (f.result.empty()) {
      invalid = true;
      std::printf("level %2d: INVALID: no result after %.1f simulated s in %.2f wall s\n", level, f.simulated, f.wall);
      continue;
    }
    std::printf("level %2d: %6.1f simulated s in %5.2f wall s = %6.0f simulated s per wall s (%.2fx the %g wanted); %s\n",
                level, f.simulated, f.wall, speed, speed / kTarget, kTarget, f.result.c_str());
    if (slowestLevel == 0 || speed < slowest) slowest = speed, slowestLevel = level;
  }
  if (slowestLevel != 0)
    std::printf("slowest level: %d at %.0f simulated s per wall s (%.2fx the %g wanted)%s\n", slowestLevel, slowest,
                slowest / kTarget, kTarget, invalid ? "; some levels INVALID" : "");
  return invalid ? 1 : 0;
}
