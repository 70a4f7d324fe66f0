// The shipped game played headless by the runner bot over several levels,
// with its preferences in a file as in a real run: the main thread's time
// spent on saving and preferences in each frame. Level ends (counters
// stored, the scene reloaded) are the heaviest frames. Target: the worst
// frame at most 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/RunnerBot.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StorageTime.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"

namespace {

constexpr int kLevels = 4;
constexpr long long kFrameCap = 60LL * 60 * 6;  // six simulated minutes

void BM_ShippedGameStorageFrames(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bench-save-frames-" + std::to_string(::getpid()));
  engine::Log::SetEcho(false);
  double worst = 0, total = 0;
  long long frames = 0, worstFrame = 0;
  int levels = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
    engine::ProjectSettings::LoadAndNameLayers();
    engine::PreferenceStore::UseFile((dir / "preferences.json").string());
    engine::MainThread::Mark();
    {
      engine::World world;
      if (!engine::SceneManager::LoadBuildList() || !engine::SceneManager::LoadSceneNow(0)) {
        state.SkipWithError("the shipped scene did not load");
        return;
      }
      AttachRunnerBot(world);
      engine::StorageTime::TakeSeconds();
      engine::Application::SetPlaying(true);
      for (frames = 0; frames < kFrameCap && RunnerBotResults() < kLevels; ++frames) {
        StepRunnerBot(world);
        world.Step(1.0f / 60.0f);
        const double ms = engine::StorageTime::TakeSeconds() * 1e3;
        total += ms;
        if (ms > worst) {
          worst = ms;
          worstFrame = frames;
        }
      }
      engine::Application::SetPlaying(false);
      levels = RunnerBotResults();
    }
    engine::PreferenceStore::UseMemory();
    engine::AssetDatabase::Get().Clear();
  }
  fs::remove_all(dir);
  state.counters["levels"] = levels;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_at"] = static_cast<double>(worstFrame);
  state.counters["mean_frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_ShippedGameStorageFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
