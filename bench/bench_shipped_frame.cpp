// The shipped scene played headless by the runner bot over its first levels
// (level ends reload the level, the heaviest frames): each frame's time,
// printed as the median and the worst frame against a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/RunnerBot.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"

namespace {

constexpr int kLevels = 3;
constexpr long long kFrameCap = 60LL * 60 * 5;  // five simulated minutes
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

double g_medianMs = 0, g_worstMs = 0;

void BM_ShippedSceneFrameWithTheBot(benchmark::State& state) {
  engine::Log::SetEcho(false);
  std::vector<double> frameMs;
  for (auto _ : state) {
    engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
    engine::ProjectSettings::LoadAndNameLayers();
    engine::PreferenceStore::UseMemory();
    engine::World world;
    if (!engine::SceneManager::LoadBuildList() || !engine::SceneManager::LoadSceneNow(0)) {
      state.SkipWithError("the shipped scene did not load");
      return;
    }
    AttachRunnerBot(world);
    engine::Application::SetPlaying(true);
    for (long long n = 0; n < kFrameCap && RunnerBotResults() < kLevels; ++n) {
      const auto start = std::chrono::steady_clock::now();
      StepRunnerBot(world);
      world.Step(1.0f / 60.0f);
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    engine::Application::SetPlaying(false);
  }
  if (frameMs.empty()) return;
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  g_medianMs = sorted[sorted.size() / 2];
  g_worstMs = sorted.back();
  // The worst frame is usually a level start (its template spawned, its
  // navigation baked): say which frame it was.
  const auto worst = std::max_element(frameMs.begin(), frameMs.end());
  state.counters["worst_frame_at"] = static_cast<double>(worst - frameMs.begin());
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["median_frame_ms"] = g_medianMs;
  state.counters["worst_frame_ms"] = g_worstMs;
}
BENCHMARK(BM_ShippedSceneFrameWithTheBot)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_worstMs > 0)
    std::printf("shipped scene with the bot: median frame %.3f ms (%.1f%% of 16.7 ms), worst %.2f ms (%.0f%%)\n",
                g_medianMs, 100 * g_medianMs / kFrameBudgetMs, g_worstMs, 100 * g_worstMs / kFrameBudgetMs);
  return 0;
}
