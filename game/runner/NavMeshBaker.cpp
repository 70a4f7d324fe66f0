/*
 * Gives a level its navigation mesh at start, from the cheapest source that fits. Start derives a
 * key from the build inputs and tries the shared cache, then the baked file, then a fresh build.
 * The key and the build must be given the same settings, sources, bounds and placement, or stored
 * tiles could be accepted for a level they do not match. The key, tiles and source are kept so
 * that the bake tools can read them afterwards.
 */
#include "game/runner/NavMeshBaker.h"

#include <atomic>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"
#include "engine/math/Bounds.h"
#include "engine/nav/NavMeshBakeCache.h"
#include "engine/nav/NavMeshBakeFile.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace RunnerBuilder {

engine::NavMeshBuildSettings NavMeshBaker::BuildSettings() {
  engine::NavMeshBuildSettings s;
  s.agentTypeID = 0;
  s.agentRadius = 0.5f;
  s.agentHeight = 2;
  s.agentSlope = 30;
  s.agentClimb = 0.4f;
  s.minRegionArea = 0;
  s.voxelSize = 0.1f;
  s.overrideVoxelSize = false;
  s.tileSize = 32;
  s.overrideTileSize = false;
  return s;
}

// Empty entries are skipped silently and objects without a mesh with a warning, so the level still
// bakes from the rest. The sources keep the order of objectsToBake.
std::vector<engine::NavMeshBuildSource> NavMeshBaker::Sources() const {
  std::vector<engine::NavMeshBuildSource> sources;
  for (const engine::Ref<engine::SceneObject>& obj : objectsToBake) {
    if (!obj) continue;
    engine::MeshFilter* filter = obj->GetComponentInChildren<engine::MeshFilter>();
    if (!filter || !filter->mesh()) {
      engine::Log::Warning("NavMeshBaker: '" + obj->name() + "' has no mesh to bake; the level must give it one");
      continue;
    }
    engine::NavMeshBuildSource source;
    source.sourceObject = filter->mesh();
    source.transform = obj->transform().localToWorldMatrix();
    source.area = 0;
    sources.push_back(source);
  }
  return sources;
}

engine::Bounds NavMeshBaker::BakeBounds() {
  return engine::Bounds(engine::Vector3::zero(), engine::Vector3(1000, 1000, 1000));
}

namespace {
// Shared by every baker in the process; a change affects those that start later, not tiles already
// made.
std::atomic<bool> useStoredBakes{true};
}

void NavMeshBaker::UseStoredBakes(bool use) { useStoredBakes = use; }

// An empty result means that no file is named; Start checks bakedData before it tries to read.
std::string NavMeshBaker::BakedFilePath() const {
  return bakedData.empty() ? std::string() : engine::AssetDatabase::Get().root() + "/" + bakedData;
}

// Needs key_ to be set already. Null means the file was missing, unreadable or made for another
// key, and Start then builds instead. The reason stays in fileProblem_ for the check to report.
std::shared_ptr<const engine::NavMeshTiles> NavMeshBaker::FromFile() {
  engine::NavMeshBakeFile::Contents file = engine::NavMeshBakeFile::Read(BakedFilePath(), fileProblem_);
  if (file.tiles && !(file.key == key_)) {
    fileProblem_ = "it was baked from other inputs than the level has now";
    file.tiles.reset();
  }
  if (!file.tiles)
    engine::Log::Warning("NavMeshBaker: the baked navigation file '" + bakedData + "' is not used: " + fileProblem_ +
                         "; baking the level's navigation now ('game bake-nav' writes the file again)");
  return file.tiles;
}

void NavMeshBaker::Start() {
  const engine::NavMeshBuildSettings settings = BuildSettings();
  const std::vector<engine::NavMeshBuildSource> sources = Sources();
  const engine::Vector3 at = transform().position();
  const engine::Quaternion turn = engine::Quaternion::identity();
  key_ = engine::NavMeshBakeKey::Of(settings, sources, BakeBounds(), at, turn);
  fileProblem_.clear();
  // Read once, so that the cache and file steps below follow the same setting even if the switch
  // changes meanwhile.
  const bool stored = useStoredBakes;
  tiles_ = stored ? engine::NavMeshBakeCache::Find(key_) : nullptr;
  // A provisional value, corrected by the steps below. On a cache miss with a rejected file it
  // goes from Cache to File to Bake, so it ends up naming where the tiles really came from.
  source_ = Source::Cache;
  if (!tiles_ && stored && !bakedData.empty()) {
    tiles_ = FromFile();
    source_ = Source::File;
  }
  if (!tiles_) {
    // Also the direct route when stored bakes are off, since both lookups above are then skipped.
    tiles_ = std::make_shared<const engine::NavMeshTiles>(
        engine::NavMeshBuilder::BuildTiles(settings, sources, BakeBounds(), at, turn));
    source_ = Source::Bake;
  }
  // Finding it in the cache already made it the most recent there.
  if (source_ != Source::Cache) engine::NavMeshBakeCache::Put(key_, tiles_);
  // The tiles are const and shared with the cache, so the mesh is assembled from them and they
  // stay unchanged for the next level with the same key.
  instance_ = engine::NavMesh::AddNavMeshData(tiles_->Assemble());
}

// The mesh is registered outside this object and has to be taken out by hand. A baker destroyed
// before Start has no valid instance to remove.
void NavMeshBaker::OnDestroy() {
  if (instance_.valid()) instance_.Remove();
}

// Just the inputs are registered; the key, tiles and source are worked out again at each Start.
static engine::TypeRegistration<NavMeshBaker> registration("NavMeshBaker", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("objectsToBake", &NavMeshBaker::objectsToBake);
  t.Field("bakedData", &NavMeshBaker::bakedData);
});

}  // namespace RunnerBuilder
