#include "engine/nav/NavMeshData.h"

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

namespace engine {

NavMeshData::NavMeshData() = default;

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

}  // namespace engine
