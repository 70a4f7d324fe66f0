#pragma once
// How navigation data is built: the agent it is for (radius, height, the
// steepest walkable slope, the highest step) and the voxel and tile sizes.
// Without the override the voxel size is a third of the agent radius and
// the tile size is 256 voxels.
namespace engine {

struct NavMeshBuildSettings {
  int agentTypeID = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentSlope = 45.0f;  // degrees
  float agentClimb = 0.75f;
  float minRegionArea = 2.0f;  // square units; smaller islands are dropped
  bool overrideVoxelSize = false;
  float voxelSize = 0.1666667f;
  bool overrideTileSize = false;
  int tileSize = 256;

  // The sizes the build uses after the override flags.
  float EffectiveVoxelSize() const;
  int EffectiveTileSize() const;
};

}  // namespace engine
