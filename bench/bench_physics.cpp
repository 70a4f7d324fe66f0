// One physics step of a busy level: static trigger volumes (gates, pads,
// pick-ups) and 200 kinematic bodies (runners, enemies, shots) moving
// through them every step. The step should grow about linearly with the
// number of volumes, and with only the movers moving, our own code (sync,
// write-back, reports) should take at most a fifth of the step at 4,000
// volumes; the shares are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Per number of volumes: microseconds per step and our code's share of it.
std::map<int, std::pair<double, double>> shares;
}  // namespace

static void BM_PhysicsStepTriggersAndMovers(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  auto world = std::make_unique<World>();
  const int volumes = static_cast<int>(state.range(0));
  // Volumes on a grid whose area grows with their number, so that density stays the same.
  const int side = static_cast<int>(std::ceil(std::sqrt(volumes)));
  const float spacing = 3.0f;
  for (int i = 0; i < volumes; ++i) {
    SceneObject* o = world->CreateObject("Volume");
    o->transform().SetPosition({(i % side) * spacing, 0, (i / side) * spacing});
    auto* b = o->AddComponent<BoxCollider>();
    b->isTrigger = true;
    b->size = {1.5f, 1.5f, 1.5f};
  }
  std::vector<Transform*> movers;
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = world->CreateObject("Mover");
    o->AddComponent<SphereCollider>()->radius = 0.5f;
    o->AddComponent<Rigidbody>()->isKinematic = true;
    movers.push_back(&o->transform());
  }
  PhysicsWorld& physics = world->System<PhysicsWorld>();
  const float extent = side * spacing;
  physics.PhysicsStep(0.02f);  // the volumes' first sync is not the steady state
  const PhysicsWorld::StepTime before = physics.stepTime();
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < 200; ++i) {
      float t = step * 0.02f + i;
      movers[i]->SetPosition({std::fmod(i * 7.3f + t * 5, extent), 0, std::fmod(i * 3.1f + t * 3, extent)});
    }
    physics.PhysicsStep(0.02f);
  }
  const PhysicsWorld::StepTime& after = physics.stepTime();
  const double seconds = after.seconds - before.seconds;
  const double own = seconds > 0 ? 1 - (after.librarySeconds - before.librarySeconds) / seconds : 0;
  shares[volumes] = {seconds / static_cast<double>(state.iterations()) * 1e6, own};
  state.counters["volumes"] = volumes;
  state.counters["pairs"] = static_cast<double>(physics.activePairCount());
  state.counters["own_share_%"] = own * 100;
  world.reset();
}
BENCHMARK(BM_PhysicsStepTriggersAndMovers)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Making the physics world and its first step, which every level load pays
// (the library lays out its memory pools then).
static void BM_PhysicsWorldCreation(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    world->System<PhysicsWorld>().PhysicsStep(0.02f);
    world.reset();
  }
}
BENCHMARK(BM_PhysicsWorldCreation)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [volumes, share] : shares)
    std::printf("%d volumes, 200 movers: %.1f us per step, our code %.1f %% of it, the library %.1f %%%s\n", volumes,
                share.first, share.second * 100, (1 - share.second) * 100,
                volumes == 4000 ? " (target: ours at most 20 %)" : "");
  if (shares.count(250) && shares.count(4000))
    std::printf("growth from 250 to 4,000 volumes: %.2fx (16x volumes)\n", shares[4000].first / shares[250].first);
  return 0;
}
