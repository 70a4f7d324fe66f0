// Look-ups the structure should make cheap: spawning objects that look for
// the main camera as they wake (the cost should grow with the objects
// spawned, not with their square), and a component look-up by type against
// reading a pointer kept to it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Spawner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/LookAt.h"

using namespace engine;

namespace {

std::map<int, double> g_spawnMs;

// A template of N objects that face the camera, spawned as one batch (as a
// level's props are), then destroyed again outside the timing, and a frame
// run.
void BM_SpawnObjectsThatFaceTheCamera(benchmark::State& state) {
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  World world;
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  std::unique_ptr<SceneObject> prop = World::CreateStagedObject("Props");
  for (int i = 0; i < n; ++i) {
    auto child = World::CreateStagedObject("Sign");
    child->AddComponent<LookAt>();
    child->AddComponent<MeshFilter>();
    child->AddComponent<MeshRenderer>();
    World::AddStagedChild(*prop, std::move(child));
  }
  for (auto _ : state) {
    SceneObject* copy = Spawn(*prop);
    state.PauseTiming();
    DestroyImmediate(copy);
    // A frame passes between two spawns, as in a game: without one, the
    // world's list of components waiting for Start would keep every copy's
    // life record of every iteration, and the heap would grow without end.
    world.Step(0);
    state.ResumeTiming();
  }
  state.counters["objects"] = n;
}
BENCHMARK(BM_SpawnObjectsThatFaceTheCamera)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// An object with the components a gameplay object usually has; the look-up
// asks for the last one.
SceneObject* TypicalObject() {
  SceneObject* o = SceneObject::Create("Crate");
  o->AddComponent<MeshFilter>();
  o->AddComponent<MeshRenderer>();
  o->AddComponent<BoxCollider>();
  o->AddComponent<LookAt>();
  o->AddComponent<Rigidbody>();
  return o;
}

void BM_GetComponentByType(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  SceneObject* o = TypicalObject();
  for (auto _ : state) benchmark::DoNotOptimize(o->GetComponent<Rigidbody>());
}
BENCHMARK(BM_GetComponentByType);

// The baseline: the same component through a pointer kept to it.
void BM_KeptPointer(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  SceneObject* o = TypicalObject();
  Rigidbody* kept = o->GetComponent<Rigidbody>();
  Rigidbody* volatile* where = &kept;
  for (auto _ : state) benchmark::DoNotOptimize(*where);
}
BENCHMARK(BM_KeptPointer);

std::map<std::string, double> g_ns;

class FiguresReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.benchmark_name();
      if (name.find("Spawn") != std::string::npos)
        g_spawnMs[static_cast<int>(r.counters.at("objects").value)] = r.GetAdjustedRealTime();
      else
        g_ns[name] = r.GetAdjustedRealTime();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FiguresReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (g_spawnMs.count(250) && g_spawnMs.count(1000) && g_spawnMs.count(4000))
    std::printf("spawning objects that face the camera: 1,000 cost %.1fx and 4,000 cost %.1fx the spawn of 250 "
                "(4 and 16 are linear)\n",
                g_spawnMs[1000] / g_spawnMs[250], g_spawnMs[4000] / g_spawnMs[250]);
  if (g_ns.count("BM_GetComponentByType") && g_ns.count("BM_KeptPointer"))
    std::printf("a look-up by type costs %.1fx reading a kept pointer (%.1f ns against %.2f ns)\n",
                g_ns["BM_GetComponentByType"] / g_ns["BM_KeptPointer"], g_ns["BM_GetComponentByType"],
                g_ns["BM_KeptPointer"]);
  return 0;
}
