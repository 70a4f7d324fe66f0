// Navigation costs: building the data of a road strip (what a level does
// before its first frame), the longest shipped level's navigation baked
// afresh against taken from its baked file or the process's cache, path
// queries on a shipped level, a crowd of 100, 200 and 400 agents walking
// across a field through each other, and a crowd that mostly stands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBakeCache.h"
#include "engine/nav/NavMeshBakeFile.h"
#include "engine/nav/NavMeshBakeKey.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runner/NavMeshBakeFiles.h"
#include "game/runner/NavMeshBaker.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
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

// A field 120 long, `width` wide, with pillars to walk round every 6 units.
std::vector<NavMeshBuildSource> Field(float width) {
  std::vector<NavMeshBuildSource> out = {NavSource(PrimitiveType::Plane, {0, 0, 0}, {width / 10, 1, 12})};
  for (float x = -width / 2 + 3; x < width / 2 - 2; x += 6)
    out.push_back(NavSource(PrimitiveType::Cube, {x, 1, (static_cast<int>(x) % 2 ? 8.0f : -8.0f)}, {2, 2, 2}));
  return out;
}

// Frames timed per crowd run, after a start that gets everyone under way.
constexpr int kCrowdFrames = 120;
std::map<int, double> crowdFrameMs;
std::map<std::string, double> levelNavMs;

// What the longest shipped level's baker reads when the level starts.
struct LevelNavInputs {
  std::vector<NavMeshBuildSource> sources;
  Vector3 at;
  std::string file;  // its baked file, full path
  bool ok = false;
};

const LevelNavInputs& Level10Nav() {
  static LevelNavInputs in = [] {
    LevelNavInputs r;
    AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    ProjectSettings::LoadAndNameLayers();
    PreferenceStore::UseMemory();
    RunnerBuilder::NavMeshBakeFiles::StartLevel(10, [&](RunnerBuilder::NavMeshBaker* baker) {
      if (!baker) return;
      r.sources = baker->Sources();
      r.at = baker->transform().position();
      r.file = baker->BakedFilePath();
      r.ok = !r.file.empty();
    });
    NavMeshBakeCache::Clear();
    return r;
  }();
  return in;
}

NavMeshBakeKey Level10Key(const LevelNavInputs& in) {
  return NavMeshBakeKey::Of(RunnerBuilder::NavMeshBaker::BuildSettings(), in.sources,
                            RunnerBuilder::NavMeshBaker::BakeBounds(), in.at, Quaternion::identity());
}

std::shared_ptr<const NavMeshTiles> BakeLevel10(const LevelNavInputs& in) {
  return std::make_shared<const NavMeshTiles>(NavMeshBuilder::BuildTiles(RunnerBuilder::NavMeshBaker::BuildSettings(),
                                                                         in.sources, RunnerBuilder::NavMeshBaker::BakeBounds(),
                                                                         in.at, Quaternion::identity()));
}

// An agent standing at `at` in `world`.
NavMeshAgent* AgentAt(World& world, const Vector3& at) {
  SceneObject* o = world.CreateObject("Agent");
  o->transform().SetPosition(at);
  return o->AddComponent<NavMeshAgent>();
}

}  // namespace

static void BM_BakeRoadStrip(benchmark::State& state) {
  Log::SetEcho(false);
  int polys = 0, tiles = 0;
  for (auto _ : state) {
    auto data = testing_support::BakeLevelNav(Road());
    polys = data->polygonCount();
    tiles = data->tileCount();
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polys;
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BakeRoadStrip)->Unit(benchmark::kMillisecond);

// Level 10's navigation made ready to walk on, three ways: baked afresh,
// from its baked file (the key of its inputs, reading, checking, assembling),
// and from the cache (the key and assembling).
static void BM_Level10Nav(benchmark::State& state) {
  Log::SetEcho(false);
  const LevelNavInputs& in = Level10Nav();
  if (!in.ok) {
    state.SkipWithError("level 10 did not start with a baker that names its file");
    return;
  }
  const int way = static_cast<int>(state.range(0));
  const char* names[] = {"bake", "file", "cache"};
  state.SetLabel(names[way]);
  NavMeshBakeCache::Clear();
  int polygons = 0;
  for (auto _ : state) {
    std::shared_ptr<const NavMeshTiles> tiles;
    const NavMeshBakeKey key = Level10Key(in);
    if (way == 0) {
      tiles = BakeLevel10(in);
    } else if (way == 1) {
      std::string problem;
      NavMeshBakeFile::Contents c = NavMeshBakeFile::Read(in.file, problem);
      if (!c.tiles || !(c.key == key)) {
        state.SkipWithError(("the baked file is not used: " + (problem.empty() ? "stale" : problem)).c_str());
        return;
      }
      tiles = c.tiles;
    } else {
      tiles = NavMeshBakeCache::Find(key);
      if (!tiles) {
        tiles = BakeLevel10(in);
        NavMeshBakeCache::Put(key, tiles);
      }
    }
    auto data = tiles->Assemble();
    polygons = data->polygonCount();
    benchmark::DoNotOptimize(data);
  }
  NavMeshBakeCache::Clear();
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_Level10Nav)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

// The first shipped level: its road and scenery as the level's bake sees
// them (every mesh but the runner's), a path from the start to the finish.
static void BM_PathOnShippedLevel(benchmark::State& state) {
  Log::SetEcho(false);
  auto world = std::make_unique<World>();
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  ProjectSettings::LoadAndNameLayers();  // content names layers, as the program does
  SceneObject* level = AssetDatabase::Get().LoadTemplate("templates/levels/Level1.json");
  if (!level) {
    state.SkipWithError("Level1 template did not load");
    return;
  }
  SceneObject* copy = Spawn(*level);
  world->Step(1.0f / 60);
  std::vector<NavMeshBuildSource> sources;
  Bounds extent;
  bool first = true;
  for (MeshFilter* f : copy->GetComponentsInChildren<MeshFilter>()) {
    if (f->sceneObject().name() == "Body") continue;  // the runner's own figure
    if (!f->mesh()) continue;
    NavMeshBuildSource src;
    src.sourceObject = f->mesh();
    src.transform = f->transform().localToWorldMatrix();
    sources.push_back(src);
    for (const Vector3& v : f->mesh()->vertices) {
      Vector3 w = src.transform.MultiplyPoint3x4(v);
      if (first) extent = Bounds(w, Vector3::zero());
      extent.Encapsulate(w);
      first = false;
    }
  }
  auto data = testing_support::BakeLevelNav(sources);
  NavMesh::AddNavMeshData(data);
  Vector3 from(extent.center.x, 0, extent.min().z + 1), to(extent.center.x, 0, extent.max().z - 1);
  NavMeshPath path;
  for (auto _ : state) {
    bool ok = NavMesh::CalculatePath(from, to, path);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["polygons"] = data->polygonCount();
  state.counters["tiles"] = data->tileCount();
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["length"] = extent.size().z;
  state.counters["complete"] = path.status == NavMeshPathStatus::PathComplete;
  world.reset();
  AssetDatabase::Get().Clear();
}
BENCHMARK(BM_PathOnShippedLevel)->Unit(benchmark::kMicrosecond);

// Settles the crowd for half a second untimed, times kCrowdFrames frames, and
// counts the agents of `watched` still on their way; the world goes untimed.
static int TimeCrowdFrames(benchmark::State& state, std::unique_ptr<World>& world,
                           const std::vector<NavMeshAgent*>& watched) {
  for (int i = 0; i < 30; ++i) world->Step(1.0f / 60);
  state.ResumeTiming();
  for (int i = 0; i < kCrowdFrames; ++i) world->Step(1.0f / 60);
  state.PauseTiming();
  int walking = 0;
  for (NavMeshAgent* a : watched) walking += a->hasPath();
  world.reset();
  state.ResumeTiming();
  return walking;
}

// Half the agents start at each end of a field and walk to the other,
// through the oncoming half. The field is as wide as the crowd needs to stand
// at the same density at every size, so the growth shows the crowd's own cost
// per agent; each run times the same stretch of the walk (the meeting in the
// middle included).
static void BM_CrowdFrame(benchmark::State& state) {
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  const int perRow = std::max(10, n / 8);
  const float width = perRow * 2.0f + 4;
  auto data = testing_support::BakeLevelNav(Field(width));
  int walking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    NavMesh::AddNavMeshData(data);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
      const int side = i % 2, slot = i / 2;
      float x = -width / 2 + 2 + (slot % perRow) * 2.0f + side;
      float z = (side ? 1 : -1) * (5.0f + (slot / perRow) * 2.0f);
      NavMeshAgent* a = AgentAt(*world, {x, 0, z});
      a->SetDestination({x, 0, -z});
      agents.push_back(a);
    }
    walking = TimeCrowdFrames(state, world, agents);
  }
  state.counters["agents"] = n;
  state.counters["walking"] = walking;
  state.counters["frames"] = kCrowdFrames;
}

// 100 agents standing about a field (no destination, or holding at it)
// while 10 walk through them: what a level's waiting enemies cost.
static void BM_CrowdMostlyStanding(benchmark::State& state) {
  Log::SetEcho(false);
  const float width = 40;
  auto data = testing_support::BakeLevelNav(Field(width));
  int walking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    NavMesh::AddNavMeshData(data);
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 110; ++i) {
      const bool walker = i < 10;
      float x = -width / 2 + 3 + (i % 10) * 3.5f;
      float z = walker ? -50.0f : -30.0f + (i / 10) * 6.0f;
      NavMeshAgent* a = AgentAt(*world, {x, 0, z});
      if (walker) {
        a->SetDestination({x, 0, 50});
        walkers.push_back(a);
      } else if (i % 2) {
        a->SetDestination({x, 0, z});  // there already: holds
      }
    }
    walking = TimeCrowdFrames(state, world, walkers);
  }
  state.counters["walking"] = walking;
  state.counters["frames"] = kCrowdFrames;
}
BENCHMARK(BM_CrowdMostlyStanding)->Iterations(10)->Unit(benchmark::kMillisecond);

// Records the mean frame time per crowd size for the growth line below.
class CrowdReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_name.function_name == "BM_Level10Nav" && !r.error_occurred)
        levelNavMs[r.report_label] = r.GetAdjustedRealTime();  // ms
      if (r.run_name.function_name == "BM_CrowdMostlyStanding" && !r.error_occurred)
        crowdFrameMs[-1] = r.GetAdjustedRealTime() / kCrowdFrames;
      if (r.run_name.function_name == "BM_CrowdFrame" && !r.error_occurred)
        crowdFrameMs[static_cast<int>(r.counters.at("agents"))] = r.GetAdjustedRealTime() / kCrowdFrames;  // the unit set below: ms
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(200)->Arg(400)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CrowdReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (crowdFrameMs.count(100) && crowdFrameMs.count(200) && crowdFrameMs.count(400)) {
    std::printf("crowd frame: 100 agents %.3f ms, 200 agents %.3f ms (target <= 2 ms), 400 agents %.3f ms\n",
                crowdFrameMs[100], crowdFrameMs[200], crowdFrameMs[400]);
    std::printf("crowd growth: 200/100 = %.2f, 400/200 = %.2f (linear = 2.00)\n", crowdFrameMs[200] / crowdFrameMs[100],
                crowdFrameMs[400] / crowdFrameMs[200]);
  }
  if (levelNavMs.count("bake") && levelNavMs.count("file") && levelNavMs.count("cache"))
    std::printf("level 10 navigation: baked %.2f ms, from its file %.3f ms (%.0fx less), from the cache %.3f ms (%.0fx less)\n",
                levelNavMs["bake"], levelNavMs["file"], levelNavMs["bake"] / levelNavMs["file"], levelNavMs["cache"],
                levelNavMs["bake"] / levelNavMs["cache"]);
  if (crowdFrameMs.count(-1))
    std::printf("crowd of 100 standing and 10 walking: %.3f ms a frame\n", crowdFrameMs[-1]);
  benchmark::Shutdown();
  return 0;
}
