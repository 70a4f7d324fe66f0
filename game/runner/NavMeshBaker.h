#pragma once
// Builds the level's navigation mesh when the level starts: levels are
// spawned at run time, so the mesh is made from what the level is then.
// The walking enemies move on it.
//
// Baking is costly and a level always gives the same inputs, so the result
// is looked for first by the key of those inputs: in this process's bake
// cache (a retry, the next load of the level), then in the level's baked
// file (`bakedData`, written by `game bake-nav`). A file that is missing,
// damaged or baked from other inputs is named in a warning and the mesh is
// baked as if there were none; the data is always what a bake now gives.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBakeKey.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"
#include "engine/nav/NavMeshTiles.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace RunnerBuilder {

class NavMeshBaker : public engine::Behaviour {
 public:
  // Their meshes form the walkable ground.
  std::vector<engine::Ref<engine::SceneObject>> objectsToBake;
  // The level's baked file, relative to the assets folder ("nav/Level3.nav");
  // empty for none.
  std::string bakedData;

  // Where the data of the last Start came from.
  enum class Source { None, Cache, File, Bake };

  static engine::NavMeshBuildSettings BuildSettings();
  // One source per baked object: the first active mesh on it or among its children.
  std::vector<engine::NavMeshBuildSource> Sources() const;
  // The bounds the bake keeps to, around the baker.
  static engine::Bounds BakeBounds();

  // Off: every Start bakes afresh (and still fills the cache), as the
  // command that writes the baked files needs. On by default.
  static void UseStoredBakes(bool use);

  void Start() override;
  void OnDestroy() override;

  const engine::NavMeshDataInstance& instance() const { return instance_; }
  Source source() const { return source_; }
  // Why the baked file was not used (empty when it was, or none is named).
  const std::string& fileProblem() const { return fileProblem_; }
  const engine::NavMeshBakeKey& key() const { return key_; }
  const std::shared_ptr<const engine::NavMeshTiles>& tiles() const { return tiles_; }
  // The baked file's full path (empty when none is named).
  std::string BakedFilePath() const;

 private:
  std::shared_ptr<const engine::NavMeshTiles> FromFile();

  engine::NavMeshDataInstance instance_;
  Source source_ = Source::None;
  std::string fileProblem_;
  engine::NavMeshBakeKey key_;
  std::shared_ptr<const engine::NavMeshTiles> tiles_;
};

}  // namespace RunnerBuilder
