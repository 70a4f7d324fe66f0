#include "engine/nav/NavMeshBuildSettings.h"

#include <algorithm>

#include "engine/data/Reflect.h"

namespace engine {

float NavMeshBuildSettings::EffectiveVoxelSize() const {
  return overrideVoxelSize ? voxelSize : std::max(agentRadius, 0.01f) / 3.0f;
}

int NavMeshBuildSettings::EffectiveTileSize() const { return overrideTileSize ? tileSize : 256; }

static TypeRegistration<NavMeshBuildSettings> registration("NavMeshBuildSettings", [](auto& t) {
  t.Field("agentTypeID", &NavMeshBuildSettings::agentTypeID);
  t.Field("agentRadius", &NavMeshBuildSettings::agentRadius);
  t.Field("agentHeight", &NavMeshBuildSettings::agentHeight);
  t.Field("agentSlope", &NavMeshBuildSettings::agentSlope);
  t.Field("agentClimb", &NavMeshBuildSettings::agentClimb);
  t.Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
  t.Field("overrideVoxelSize", &NavMeshBuildSettings::overrideVoxelSize);
  t.Field("voxelSize", &NavMeshBuildSettings::voxelSize);
  t.Field("overrideTileSize", &NavMeshBuildSettings::overrideTileSize);
  t.Field("tileSize", &NavMeshBuildSettings::tileSize);
});

}  // namespace engine
