/*
 * Collects the meshes found under its object, builds navigation data from them once in Start, and
 * adds it to the world's navigation. The instance kept from that call is what OnDestroy uses to
 * take the data out again.
 */
#include "engine/nav/NavigationArea.h"

#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavigationArea::Start() {
  std::vector<NavMeshBuildSource> sources;
  for (MeshFilter* f : sceneObject().GetComponentsInChildren<MeshFilter>()) {
    if (!f->mesh()) continue;
    NavMeshBuildSource src;
    src.sourceObject = f->mesh();
    src.transform = f->transform().localToWorldMatrix();
    sources.push_back(src);
  }
  // Everything under the object counts, however far it reaches.
  Bounds all(Vector3::zero(), Vector3::one() * 1e5f);
  // Zero position and identity rotation make the bounds world space, matching the
  // localToWorldMatrix of each source. The builder never returns null, so the result is used
  // without a test.
  auto data = NavMeshBuilder::BuildNavMeshData(settings, sources, all, Vector3::zero(), Quaternion::identity());
  if (!data->hasPolygons()) {
    Log::Warning("Navigation area '" + sceneObject().name() + "': no walkable ground among its " +
                 std::to_string(sources.size()) + " meshes");
    return;
  }
  instance_ = NavMesh::AddNavMeshData(data);
}

void NavigationArea::OnDestroy() { instance_.Remove(); }

static TypeRegistration<NavigationArea> registration("NavigationArea", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("settings", &NavigationArea::settings);
});

}  // namespace engine
