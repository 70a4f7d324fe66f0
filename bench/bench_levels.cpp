// Every shipped level played to its result by the best bot, headless, as the
// balance report plays it: simulated seconds per wall-clock second for each
// level, against the 200 the report needs to stay well under a minute.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "app/RunnerBot.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelsController.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTarget = 200;
constexpr int kLevels = 10;

struct Figure {
  double simulated = 0, wall = 0;
  std::string result;
};
std::map<int, Figure> g_figures;

void BM_LevelPlayedByTheBestBot(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  const int level = static_cast<int>(state.range(0));
  Figure figure;
  for (auto _ : state) {
    PreferenceStore::UseMemory();
    World world;
    SceneManager::LoadBuildList();
    GameLevelsController::PlayLevelThisRun(level - 1);
    const auto start = std::chrono::steady_clock::now();
    SceneManager::LoadSceneNow(0);
    AttachRunnerBot(world, BotStrategy::Best);
    Application::SetPlaying(true);
    const double startTime = world.time().time;
    for (long long n = 0; n < 60 * 180 && RunnerBotResults() == 0; ++n) {
      StepRunnerBot(world);
      world.Step(kFrame);
    }
    Application::SetPlaying(false);
    figure.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figure.simulated += world.time().time - startTime;
    figure.result = RunnerBotLastResult();
    GameLevelsController::PlayLevelThisRun(-1);
  }
  state.counters["simulated_s"] = figure.simulated / static_cast<double>(state.iterations());
  state.counters["simulated_s_per_wall_s"] = figure.simulated / figure.wall;
  g_figures[level] = figure;
}
BENCHMARK(BM_LevelPlayedByTheBestBot)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  double slowest = 0;
  for (const auto& [level, f] : g_figures) {
    const double speed = f.simulated / f.wall;
    std::printf("level %2d: %6.1f simulated s in %5.2f wall s = %6.0f simulated s per wall s (%.2fx the %g wanted); %s\n",
                level, f.simulated, f.wall, speed, speed / kTarget, kTarget, f.result.c_str());
    if (slowest == 0 || speed < slowest) slowest = speed;
  }
  if (!g_figures.empty()) std::printf("slowest level: %.0f simulated s per wall s (%.2fx the %g wanted)\n", slowest, slowest / kTarget, kTarget);
  return 0;
}
