#include "game/runner/NavMeshBaker.h"

#include "engine/data/Reflect.h"
#include "engine/math/Bounds.h"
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

void NavMeshBaker::Start() {
  const engine::Bounds bounds(engine::Vector3::zero(), engine::Vector3(1000, 1000, 1000));
  auto data = engine::NavMeshBuilder::BuildNavMeshData(BuildSettings(), Sources(), bounds, transform().position(),
                                                       engine::Quaternion::identity());
  instance_ = engine::NavMesh::AddNavMeshData(data);
}

void NavMeshBaker::OnDestroy() {
  if (instance_.valid()) instance_.Remove();
}

static engine::TypeRegistration<NavMeshBaker> registration("NavMeshBaker", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("objectsToBake", &NavMeshBaker::objectsToBake);
});

}  // namespace RunnerBuilder
