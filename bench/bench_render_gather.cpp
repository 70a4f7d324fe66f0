// Rendering's per-frame gathering without a display: the active camera, the
// light, the meshes to draw and the effects' geometry, taken from the render
// lists. The scene holds 200 drawn objects among 300, 3,000 and 15,000
// objects in all; the gathering should not grow with the objects that are
// not drawn. For comparison, the same look-ups made by searching the whole
// scene for each kind (as a frame did before the lists).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int kDrawn = 200;

// A camera, a light, 200 cubes (a few of them skinned) and a trail, then
// plain objects in groups of ten up to `total`.
void BuildScene(int total) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition(Vector3(0, 10, -20));
  SceneObject::Create("Sun")->AddComponent<Light>();
  for (int i = 0; i < kDrawn; ++i) {
    SceneObject* o = SceneObject::Create("Cube");
    o->transform().SetPosition(Vector3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)));
    o->AddComponent<MeshFilter>();
    if (i % 20 == 0) o->AddComponent<SkinnedMeshRenderer>();
    else o->AddComponent<MeshRenderer>();
  }
  SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
  int made = kDrawn + 3;
  while (made < total) {
    SceneObject* group = SceneObject::Create("Group");
    ++made;
    for (int i = 0; i < 9 && made < total; ++i, ++made) World::Current().CreateObject("Prop", &group->transform());
  }
}

// Microseconds per frame by objects in the scene, filled by the reporter.
std::map<int, double> g_listUs, g_searchUs;

// A world holding the scene of the benchmark's size, one frame in.
struct SceneOfSize {
  explicit SceneOfSize(const benchmark::State& state) : total(static_cast<int>(state.range(0))) {
    Log::SetEcho(false);
    BuildScene(total);
    world.Step(1.0f / 60);
  }
  World world;
  int total;
};

void BM_GatherFromLists(benchmark::State& state) {
  SceneOfSize scene(state);
  World& world = scene.world;
  for (auto _ : state) {
    Camera* camera = RenderSystem::ActiveCamera();
    Light* light = Light::main();
    RenderLists& lists = RenderLists::Of(world);
    DrawList list = DrawList::Gather(lists, camera->transform().position());
    EffectBatch effects = EffectBatch::Gather(lists, *camera);
    benchmark::DoNotOptimize(light);
    benchmark::DoNotOptimize(list.opaque.data());
    benchmark::DoNotOptimize(effects.vertices.data());
  }
  state.counters["objects"] = scene.total;
}

// The same seven look-ups as whole-scene searches.
void BM_GatherBySearching(benchmark::State& state) {
  SceneOfSize scene(state);
  World& world = scene.world;
  for (auto _ : state) {
    std::size_t n = 0;
    n += world.FindObjectsOfType<Camera>().size();  // the active camera
    n += world.FindObjectsOfType<Camera>().size();  // the main camera among them
    n += world.FindObjectsOfType<Light>().size();
    n += world.FindObjectsOfType<MeshRenderer>().size();
    n += world.FindObjectsOfType<SkinnedMeshRenderer>().size();
    n += world.FindObjectsOfType<TrailRenderer>().size();
    n += world.FindObjectsOfType<ParticleEffect>().size();
    benchmark::DoNotOptimize(n);
  }
  state.counters["objects"] = scene.total;
}

}  // namespace

BENCHMARK(BM_GatherFromLists)->Arg(300)->Arg(3000)->Arg(15000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatherBySearching)->Arg(300)->Arg(3000)->Arg(15000)->Unit(benchmark::kMicrosecond);

namespace {

// Keeps each run's mean time per iteration by its objects count.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const int objects = static_cast<int>(r.counters.at("objects").value);
      const double us = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("FromLists") != std::string::npos) g_listUs[objects] = us;
      else g_searchUs[objects] = us;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (g_listUs.count(300) && g_listUs.count(15000))
    std::printf("gathering from the lists: 15,000 objects cost %.2fx the frame of 300 (1.0 is flat)\n",
                g_listUs[15000] / g_listUs[300]);
  if (g_searchUs.count(300) && g_searchUs.count(15000))
    std::printf("searching the scene: 15,000 objects cost %.2fx the frame of 300\n", g_searchUs[15000] / g_searchUs[300]);
  for (int n : {300, 3000, 15000})
    if (g_listUs.count(n) && g_searchUs.count(n))
      std::printf("at %d objects the lists take %.3f of the searches' time\n", n, g_listUs[n] / g_searchUs[n]);
  return 0;
}
