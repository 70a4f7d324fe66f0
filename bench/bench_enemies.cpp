// The cost of a crowded road: level 1 with 60 enemies and 20 obstacles added
// ahead of the runner, played by the bot; game logic per frame against the
// 16.7 ms of a 60 Hz frame, with the enemies the runner absorbs flying off
// as ragdolls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/RunnerBot.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerEnemyController.h"
#include "game/runner/RunnerPlayerController.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kEnemies = 60;
constexpr int kObstacles = 20;

// Reads the player's position through the GameManager, so the scene must be loaded first; without
// a manager or a player it returns and adds nothing.
void Crowd(World& world) {
  GameManager* game = GameManager::Instance();
  if (!game || !game->Player) return;
  const Vector3 start = game->Player->transform().position();
  SceneObject* enemy = AssetDatabase::Get().LoadTemplate("templates/levels/parts/Enemy4.json");
  SceneObject* obstacle = AssetDatabase::Get().LoadTemplate("templates/levels/parts/Obstacle.json");
  // The enemies fill three columns, x offsets -2, 0 and 2, in steps of 2.5 along z: number 4
  // stands at offset 0, 30 ahead, and the last one 167.5 ahead. The half turn makes them face back
  // along the road.
  for (int i = 0; i < kEnemies; ++i)
    Spawn(*enemy, start + Vector3(static_cast<float>(i % 3 - 1) * 2.0f, 0, 20.0f + static_cast<float>(i) * 2.5f),
          Quaternion::Euler(0, 180, 0));
  // The obstacles alternate between the two sides, 25 to 158 ahead, so they lie within the stretch
  // the enemies cover.
  for (int i = 0; i < kObstacles; ++i)
    Spawn(*obstacle, start + Vector3(i % 2 ? 2.3f : -2.3f, 0, 25.0f + static_cast<float>(i) * 7.0f),
          Quaternion::identity());
}

void BM_CrowdedLevelPlayedByTheBot(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  ProjectSettings::LoadAndNameLayers();  // content names layers, as the program does
  long long frames = 0;
  double seconds = 0;
  int enemies = 0;
  int absorbed = 0;
  for (auto _ : state) {
    // The level choice is written before the scene is loaded, and again for each iteration, so
    // that both play the same level.
    PreferenceStore::UseMemory();
    PreferenceStore::Current().SetInt(GameLevelsController::GAME_LEVEL_INDEX, 0);
    PreferenceStore::Current().SetInt(GameLevelsController::REAL_LEVEL_INDEX, 1);
    World world;
    SceneManager::LoadBuildList();
    SceneManager::LoadSceneNow(0);
    Application::SetPlaying(true);
    // This first frame, the added crowd and the bot's attachment all come before the clock starts,
    // so the per-frame figure leaves them out.
    world.Step(kFrame);
    Crowd(world);
    AttachRunnerBot(world);
    // Counted over the whole world, so enemies the level brings itself are included with the 60
    // added.
    enemies = static_cast<int>(world.FindObjectsOfType<RunnerEnemyController>().size());
    const auto start = std::chrono::steady_clock::now();
    long long n = 0;
    // Stops at the bot's first result, or after 7,200 frames, which is 120 simulated seconds.
    for (; n < 60 * 120 && RunnerBotResults() == 0; ++n) {
      StepRunnerBot(world);
      world.Step(kFrame);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each absorbed enemy flew off as a jointed ragdoll during the timed frames.
    absorbed = 0;
    for (RunnerEnemyController* e : world.FindObjectsOfType<RunnerEnemyController>()) absorbed += e->IsAlive() ? 0 : 1;
    Application::SetPlaying(false);
    frames += n;
  }
  // A mean over the frames of all iterations, so a single slow frame does not show: 3.6 s spent on
  // 7,200 frames would give 0.5 ms, or 3 % of the budget.
  const double frameMs = seconds * 1000.0 / static_cast<double>(frames);
  state.counters["enemies"] = enemies;
  state.counters["absorbed_as_ragdolls"] = absorbed;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["logic_ms_per_frame"] = frameMs;
  state.counters["share_of_16.7ms_pct"] = 100.0 * frameMs / kFrameBudgetMs;
  state.SetLabel(RunnerBotLastResult());
}
BENCHMARK(BM_CrowdedLevelPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
