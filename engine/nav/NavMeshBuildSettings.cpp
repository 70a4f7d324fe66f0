/*
 * Works out the voxel and tile size a build uses and registers the settings by name, with ranges
 * on the sizes, slope and areas.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <algorithm>

#include "engine/data/Reflect.h"

namespace engine {

float NavMeshBuildSettings::EffectiveVoxelSize() const {
  // The floor on the radius keeps the result above zero: radius 0.5 gives about 0.167, radius 0
  // about 0.0033. An overriding size is returned as it stands; NavMeshBuilder::BuildTiles clamps
  // either one to 0.01 to 10.
  return overrideVoxelSize ? voxelSize : std::max(agentRadius, 0.01f) / 3.0f;
}

int NavMeshBuildSettings::EffectiveTileSize() const { return overrideTileSize ? tileSize : 256; }

static TypeRegistration<NavMeshBuildSettings> registration("NavMeshBuildSettings", [](auto& t) {
  t.Field("agentTypeID", &NavMeshBuildSettings::agentTypeID);
  // The voxel size follows the radius: a tiny one would make a grid too
  // large to build.
  t.Field("agentRadius", &NavMeshBuildSettings::agentRadius).Range(0.01, 100);
  t.Field("agentHeight", &NavMeshBuildSettings::agentHeight).Range(0.01, 1000);
  t.Field("agentSlope", &NavMeshBuildSettings::agentSlope).Range(0, 90);
  t.Field("agentClimb", &NavMeshBuildSettings::agentClimb).Range(0, 1000);
  t.Field("minRegionArea", &NavMeshBuildSettings::minRegionArea).Range(0, 1e6);
  t.Field("overrideVoxelSize", &NavMeshBuildSettings::overrideVoxelSize);
  t.Field("voxelSize", &NavMeshBuildSettings::voxelSize).Range(0.01, 100);
  t.Field("overrideTileSize", &NavMeshBuildSettings::overrideTileSize);
  t.Field("tileSize", &NavMeshBuildSettings::tileSize).Range(16, 4096);
});

}  // namespace engine
