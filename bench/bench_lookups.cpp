// Look-ups the structure should make cheap: spawning objects that look for
// the main camera as they wake (the cost should grow with the objects
// spawned, not with their square), and a component look-up by type against
// reading a pointer kept to it.
//
// A spawn's time per object rises with the batch even though its work does
// not: a large template and its copy outgrow the processor's caches. This
// machine's counters of executed instructions are not always readable, so
// the spawn also counts the heap blocks and bytes it takes per object: flat
// figures across the sizes show the work is linear, and the bytes say how
// much memory a batch touches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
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

// Heap use while `g_counting` is set (only the timed spawn sets it).
bool g_counting = false;
std::uint64_t g_blocks = 0;
std::uint64_t g_bytes = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) {
    ++g_blocks;
    g_bytes += size;
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Kept out of line: inlined, the compiler would see free() meet a block from new.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct SpawnFigures {
  double ms = 0;
  double blocksPerObject = 0;
  double bytesPerObject = 0;
};
std::map<int, SpawnFigures> g_spawn;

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
  std::uint64_t spawned = 0;
  g_blocks = g_bytes = 0;
  for (auto _ : state) {
    g_counting = true;
    SceneObject* copy = Spawn(*prop);
    g_counting = false;
    spawned += static_cast<std::uint64_t>(n);
    state.PauseTiming();
    DestroyImmediate(copy);
    // A frame passes between two spawns, as in a game: without one, the
    // world's list of components waiting for Start would keep every copy's
    // life record of every iteration, and the heap would grow without end.
    world.Step(0);
    state.ResumeTiming();
  }
  state.counters["objects"] = n;
  state.counters["blocks/object"] = spawned ? static_cast<double>(g_blocks) / static_cast<double>(spawned) : 0;
  state.counters["bytes/object"] = spawned ? static_cast<double>(g_bytes) / static_cast<double>(spawned) : 0;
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
        g_spawn[static_cast<int>(r.counters.at("objects").value)] = {
            r.GetAdjustedRealTime(), r.counters.at("blocks/object").value, r.counters.at("bytes/object").value};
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
  if (g_spawn.count(250) && g_spawn.count(1000) && g_spawn.count(4000)) {
    const SpawnFigures &a = g_spawn[250], &b = g_spawn[1000], &c = g_spawn[4000];
    std::printf("spawning objects that face the camera: 1,000 cost %.1fx and 4,000 cost %.1fx the spawn of 250 "
                "(4 and 16 are linear)\n",
                b.ms / a.ms, c.ms / a.ms);
    std::printf("  time per object: %.2f / %.2f / %.2f us at 250 / 1,000 / 4,000\n", a.ms * 1000 / 250,
                b.ms * 1000 / 1000, c.ms * 1000 / 4000);
    std::printf("  work per object: %.1f / %.1f / %.1f heap blocks, %.0f / %.0f / %.0f bytes (flat when the work is "
                "linear; time per object then rises only with the memory touched: a copy of 4,000 takes %.1f MB, "
                "past the per-core cache)\n",
                a.blocksPerObject, b.blocksPerObject, c.blocksPerObject, a.bytesPerObject, b.bytesPerObject,
                c.bytesPerObject, c.bytesPerObject * 4000 / (1024.0 * 1024.0));
  }
  if (g_ns.count("BM_GetComponentByType") && g_ns.count("BM_KeptPointer"))
    std::printf("a look-up by type costs %.1fx reading a kept pointer (%.1f ns against %.2f ns)\n",
                g_ns["BM_GetComponentByType"] / g_ns["BM_KeptPointer"], g_ns["BM_GetComponentByType"],
                g_ns["BM_KeptPointer"]);
  return 0;
}
