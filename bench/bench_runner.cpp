// The runner's cost: the densest shipped level played by the bot (game logic
// per frame against a 60 Hz frame, simulated seconds per wall-clock second),
// and a stress of many shots flying through rows of gates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "app/RunnerBot.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/runner/GateValueController.h"
#include "game/runner/RunnerProjectileController.h"
#include "game/runner/SegmentController.h"
#include "game/runner/UpgradeWeaponGateController.h"
#include "game/runner/WeaponsManager.h"

using namespace engine;

namespace {

// Both benchmarks pass this fixed step to the world however long a frame takes to compute, so a
// slow machine changes the measured cost and not the step.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Level 5 has the most segments, gates and obstacles.
constexpr int kDensestLevel = 5;

// Each iteration loads the level into a new world and plays it until the bot reports its first
// result. The counters rest on the clock around the play loop alone, while the time the library
// reports also includes loading the scene and destroying the world.
void BM_DensestLevelPlayedByTheBot(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  ProjectSettings::LoadAndNameLayers();  // content names layers, as the program does
  long long frames = 0;
  double seconds = 0, simulated = 0;
  for (auto _ : state) {
    PreferenceStore::UseMemory();
    // These writes follow the switch to the memory store, so they land there, and come before the
    // scene loads, so the level is already chosen by then. For level 5 the first key gets 4 and
    // the second gets 5.
    PreferenceStore::Current().SetInt(GameLevelsController::GAME_LEVEL_INDEX, kDensestLevel - 1);
    PreferenceStore::Current().SetInt(GameLevelsController::REAL_LEVEL_INDEX, kDensestLevel);
    World world;
    SceneManager::LoadBuildList();
    SceneManager::LoadSceneNow(0);
    AttachRunnerBot(world);
    Application::SetPlaying(true);
    const double startTime = world.time().time;
    const auto start = std::chrono::steady_clock::now();
    long long n = 0;
    // The cap is 7200 frames, two minutes at 60 Hz, so a bot that never finishes cannot hang the
    // run. A capped run still counts in the totals.
    for (; n < 60 * 120 && RunnerBotResults() == 0; ++n) {
      StepRunnerBot(world);
      world.Step(kFrame);
    }
    const auto end = std::chrono::steady_clock::now();
    Application::SetPlaying(false);
    frames += n;
    seconds += std::chrono::duration<double>(end - start).count();
    simulated += world.time().time - startTime;
  }
  // Total time over total frames, so a longer run weighs more than a short one. At 2 ms per frame
  // the budget share below comes to 12 percent.
  const double frameMs = seconds * 1000.0 / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["logic_ms_per_frame"] = frameMs;
  state.counters["share_of_16.7ms_pct"] = 100.0 * frameMs / kFrameBudgetMs;
  state.counters["simulated_s_per_wall_s"] = simulated / seconds;
}
BENCHMARK(BM_DensestLevelPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

// Milliseconds per frame by shot count, kept for main to compare after the run. The library may
// call a benchmark several times while it settles the iteration count, and the last call
// overwrites the earlier ones.
std::map<int, double> g_stressMs;

// 100 gates in rows of four with their value parts, and shots spread over
// the rows flying forward through them for as long as the benchmark runs.
void BM_ShotsThroughGates(benchmark::State& state) {
  Log::SetEcho(false);
  const int shots = static_cast<int>(state.range(0));
  World world;
  engine::SceneObject::Create("Game")->AddComponent<GameManager>();
  auto* weapons = engine::SceneObject::Create("Weapons")->AddComponent<WeaponsManager>();
  weapons->baseRange = 100000;
  for (int row = 0; row < 25; ++row) {
    SceneObject* segment = SceneObject::Create("Segment");
    segment->transform().SetPosition(Vector3(0, 0, row * 20.0f));
    for (int i = 0; i < 4; ++i) {
      SceneObject* g = SceneObject::Create("Gate");
      g->transform().SetParent(&segment->transform(), false);
      // The four gates sit at x = -3.45, -1.15, 1.15 and 3.45. With boxes 2.2 wide, that leaves
      // gaps of 0.1 between neighbours.
      g->transform().SetLocalPosition(Vector3((i - 1.5f) * 2.3f, 0, 0));
      auto* gate = g->AddComponent<UpgradeWeaponGateController>();
      gate->operation = UpgradeWeaponGateController::Operation::Subtract;
      SceneObject* v = SceneObject::Create("Value");
      v->transform().SetParent(&g->transform(), false);
      auto* box = v->AddComponent<BoxCollider>();
      box->isTrigger = true;
      box->size = Vector3(2.2f, 2.6f, 0.3f);
      auto* value = v->AddComponent<GateValueController>();
      value->valueToIncrease = 0.01f;
      value->allowMultiple = true;
      auto* trigger = v->AddComponent<InteractionTrigger>();
      trigger->controller = value;
      trigger->actorType = InteractionActorType::Bullet;
    }
    segment->AddComponent<SegmentController>();
  }
  for (int i = 0; i < shots; ++i) {
    SceneObject* s = SceneObject::Create("Shot");
    s->SetLayer(9);
    // Sixteen shots abreast, x from -4.125 to 4.125, with each further sixteen 2 units behind. The
    // integer division picks the row: shot 17 is column 1 of row 1, at x = -3.575 and z = -2.
    // Height 1.2 is just under the gate boxes' top at 1.3.
    s->transform().SetPosition(Vector3(((i % 16) - 7.5f) * 0.55f, 1.2f, -static_cast<float>(i / 16) * 2.0f));
    s->transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    s->AddComponent<RunnerProjectileController>()->speed = 20;
    s->AddComponent<InteractionActor>()->actorType = InteractionActorType::Bullet;
    auto* body = s->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    s->AddComponent<SphereCollider>()->isTrigger = true;
  }
  // One step outside the clock, so first-frame work of the new objects stays out of the average.
  world.Step(kFrame);
  const auto start = std::chrono::steady_clock::now();
  long long frames = 0;
  for (auto _ : state) {
    world.Step(kFrame);
    ++frames;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  g_stressMs[shots] = ms;
  state.counters["ms_per_frame"] = ms;
  state.counters["shots"] = shots;
}
BENCHMARK(BM_ShotsThroughGates)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A command-line filter can leave either size out, and indexing the map would then insert a zero
  // and spoil the ratio. With 0.5 ms for 125 shots and 2 ms for 500 it prints 4.00.
  if (g_stressMs.count(125) && g_stressMs.count(500))
    std::printf("shots through gates: 500 shots cost %.2fx the frame of 125 (4x the shots; 4.0 is linear)\n",
                g_stressMs[500] / g_stressMs[125]);
  return 0;
}
