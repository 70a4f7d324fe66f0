// One physics step of a busy level: static trigger volumes (gates, pads,
// pick-ups) and 200 kinematic bodies (runners, enemies, shots) moving
// through them every step. The step should grow about linearly with the
// number of volumes.
#include <benchmark/benchmark.h>

#include <cmath>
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
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < 200; ++i) {
      float t = step * 0.02f + i;
      movers[i]->SetPosition({std::fmod(i * 7.3f + t * 5, extent), 0, std::fmod(i * 3.1f + t * 3, extent)});
    }
    physics.PhysicsStep(0.02f);
  }
  state.counters["volumes"] = volumes;
  state.counters["pairs"] = static_cast<double>(physics.activePairCount());
  world.reset();
}
BENCHMARK(BM_PhysicsStepTriggersAndMovers)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
