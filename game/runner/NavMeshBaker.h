#pragma once
// Builds the level's navigation mesh when the level starts: levels are
// spawned at run time, so none can carry a prepared one. The walking enemies
// move on it.
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"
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

  static engine::NavMeshBuildSettings BuildSettings();
  // One source per baked object: the first active mesh on it or among its children.
  std::vector<engine::NavMeshBuildSource> Sources() const;

  void Start() override;
  void OnDestroy() override;

  const engine::NavMeshDataInstance& instance() const { return instance_; }

 private:
  engine::NavMeshDataInstance instance_;
};

}  // namespace RunnerBuilder
