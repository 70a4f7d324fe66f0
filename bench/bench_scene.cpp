// Scene model speed: Update dispatch against a plain loop of virtual calls,
// Spawn of a 50-object template against building it in code, loading a
// 1,000-object scene file, and the world poses of transforms that move.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  float speed = 1;
  void Update() override { ticks += static_cast<int>(speed); }
};
static TypeRegistration<Ticker> tickerType("BenchTicker", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("speed", &Ticker::speed);
});


constexpr int kBehaviours = 10000;

void BM_UpdateDispatch(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  for (int i = 0; i < kBehaviours; ++i) SceneObject::Create("T")->AddComponent<Ticker>();
  world.Step(0.0f);  // Start everything
  for (auto _ : state) {
    // A zero frame time skips physics steps, so the frame is the dispatch.
    world.Step(0.0f);
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch);

// The ratio's baseline: a plain loop of virtual calls over the same objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  std::vector<Component*> objects;
  for (int i = 0; i < kBehaviours; ++i) objects.push_back(SceneObject::Create("T")->AddComponent<Ticker>());
  for (auto _ : state) {
    for (Component* o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop);

// A template of 50 objects: a root, 7 branches of 7 leaves, each with a Ticker.
SceneObject* BuildInCode(Transform* parent) {
  SceneObject* root = World::Current().CreateObject("Root", parent);
  root->AddComponent<Ticker>();
  for (int b = 0; b < 7; ++b) {
    SceneObject* branch = World::Current().CreateObject("Branch", &root->transform());
    branch->AddComponent<Ticker>()->speed = 2;
    branch->transform().SetLocalPosition(Vector3(static_cast<float>(b), 0, 0));
    for (int l = 0; l < 6; ++l) {
      SceneObject* leaf = World::Current().CreateObject("Leaf", &branch->transform());
      leaf->AddComponent<Ticker>()->speed = 3;
      leaf->transform().SetLocalPosition(Vector3(0, static_cast<float>(l), 0));
    }
  }
  return root;
}

void BM_BuildHierarchyInCode(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    SceneObject* root = BuildInCode(nullptr);
    state.PauseTiming();
    world.DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildHierarchyInCode);

void BM_Spawn50ObjectTemplate(benchmark::State& state) {
  World world;
  SceneObject* original = BuildInCode(nullptr);
  original->SetActive(false);
  for (auto _ : state) {
    SceneObject* copy = Spawn(*original);
    copy->SetActive(true);
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Spawn50ObjectTemplate);

void BM_Load1000ObjectScene(benchmark::State& state) {
  Log::SetEcho(false);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "bench-scene-load";
  fs::create_directories(dir / "scenes");
  {
    std::ofstream out(dir / "scenes/Big.json");
    out << "{\"name\":\"Big\",\"objects\":[";
    for (int i = 0; i < 1000; ++i) {
      if (i) out << ",";
      out << "{\"name\":\"O" << i << "\",\"position\":[" << i << ",0,0],\"components\":[{\"type\":\"BenchTicker\","
          << "\"speed\":" << (i % 5) << "}]}";
    }
    out << "]}";
  }
  AssetDatabase::Get().SetRoot(dir.string());
  World world;
  for (auto _ : state) {
    bool ok = SceneManager::LoadSceneFileNow("scenes/Big.json");
    benchmark::DoNotOptimize(ok);
  }
  AssetDatabase::Get().Clear();
  fs::remove_all(dir);
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {

constexpr int kMovers = 100;

// Agents under a container that stands still each set their world position
// every frame (as crowd agents do): the container's inverse is worked out
// once, not once per agent.
void BM_SetWorldPositionUnderAStillParent(benchmark::State& state) {
  World world;
  SceneObject* container = world.CreateObject("Enemies");
  container->transform().SetPosition(Vector3(0, 0, 50));
  container->transform().SetRotation(Quaternion::Euler(0, 30, 0));
  std::vector<Transform*> agents;
  for (int i = 0; i < kMovers; ++i) agents.push_back(&world.CreateObject("Agent", &container->transform())->transform());
  float step = 0;
  for (auto _ : state) {
    step += 0.01f;
    for (int i = 0; i < kMovers; ++i) agents[static_cast<std::size_t>(i)]->SetPosition(Vector3(static_cast<float>(i), 0, step));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMovers);
}
BENCHMARK(BM_SetWorldPositionUnderAStillParent);

// A figure's bones turned every frame and their world positions read (as
// the physics sync reads its kinematic bones after the animators).
void BM_ReadWorldPoseOfTurnedChain(benchmark::State& state) {
  World world;
  std::vector<Transform*> bones;
  Transform* parent = nullptr;
  for (int i = 0; i < 10; ++i) {
    Transform& t = world.CreateObject("Bone", parent)->transform();
    t.SetLocalPosition(Vector3(0, 0.3f, 0));
    bones.push_back(&t);
    parent = &t;
  }
  float angle = 0;
  for (auto _ : state) {
    angle += 1;
    for (Transform* t : bones) t->SetLocalRotation(Quaternion::Euler(angle, 0, 0));
    for (Transform* t : bones) benchmark::DoNotOptimize(t->position());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(bones.size()));
}
BENCHMARK(BM_ReadWorldPoseOfTurnedChain);

}  // namespace

BENCHMARK_MAIN();
