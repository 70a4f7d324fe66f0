// Building the navigation data of a 200-unit road strip with obstacles (what
// a level does before its first frame), and a path query along it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "tests/support/RunnerLevelNav.h"

using namespace engine;
using testing_support::NavSource;

namespace {

// A road 10 wide and 200 long along z, with six blocks standing on it.
std::vector<NavMeshBuildSource> Road() {
  std::vector<NavMeshBuildSource> out = {NavSource(PrimitiveType::Plane, {0, 0, 100}, {1, 1, 20})};
  for (int i = 0; i < 6; ++i)
    out.push_back(NavSource(PrimitiveType::Cube, {(i % 2 ? 2.5f : -2.5f), 0.5f, 20.0f + i * 30}, {4, 1, 2}));
  return out;
}

}  // namespace

static void BM_BakeRoadStrip(benchmark::State& state) {
  Log::SetEcho(false);
  int polys = 0;
  for (auto _ : state) {
    auto data = testing_support::BakeLevelNav(Road());
    polys = data->polygonCount();
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeRoadStrip)->Unit(benchmark::kMillisecond);

static void BM_PathAlongRoad(benchmark::State& state) {
  Log::SetEcho(false);
  auto world = std::make_unique<World>();
  NavMesh::AddNavMeshData(testing_support::BakeLevelNav(Road()));
  NavMeshPath path;
  for (auto _ : state) {
    bool ok = NavMesh::CalculatePath({0, 0, 1}, {0, 0, 199}, path);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  world.reset();
}
BENCHMARK(BM_PathAlongRoad)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
