// Building the navigation data of a 200-unit road strip with obstacles (what
// a level does before its first frame), and a path query along it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

NavMeshBuildSettings LevelSettings() {
  NavMeshBuildSettings s;
  s.agentRadius = 0.5f;
  s.agentHeight = 2;
  s.agentSlope = 30;
  s.agentClimb = 0.4f;
  s.minRegionArea = 0;
  return s;
}

// A road 10 wide and 200 long along z, with six blocks standing on it.
std::vector<NavMeshBuildSource> Road() {
  std::vector<NavMeshBuildSource> out;
  auto plane = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Plane));
  NavMeshBuildSource road;
  road.sourceObject = plane;
  road.transform = Matrix4x4::TRS({0, 0, 100}, Quaternion::identity(), {1, 1, 20});
  out.push_back(road);
  for (int i = 0; i < 6; ++i) {
    NavMeshBuildSource block;
    block.sourceObject = Mesh::Primitive(PrimitiveType::Cube);
    block.transform = Matrix4x4::TRS({(i % 2 ? 2.5f : -2.5f), 0.5f, 20.0f + i * 30}, Quaternion::identity(), {4, 1, 2});
    out.push_back(block);
  }
  return out;
}

std::shared_ptr<NavMeshData> Bake() {
  return NavMeshBuilder::BuildNavMeshData(LevelSettings(), Road(), Bounds(Vector3::zero(), Vector3::one() * 1000),
                                          Vector3::zero(), Quaternion::identity());
}

}  // namespace

static void BM_BakeRoadStrip(benchmark::State& state) {
  Log::SetEcho(false);
  int polys = 0;
  for (auto _ : state) {
    auto data = Bake();
    polys = data->polygonCount();
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeRoadStrip)->Unit(benchmark::kMillisecond);

static void BM_PathAlongRoad(benchmark::State& state) {
  Log::SetEcho(false);
  auto world = std::make_unique<World>();
  NavMesh::AddNavMeshData(Bake());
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
