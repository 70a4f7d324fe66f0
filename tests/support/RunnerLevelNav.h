#pragma once
// Navigation data like a runner level's, for the navigation tests and
// benchmarks. Defined here, inline, so that benchmarks can use it without
// linking the test library.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/Mesh.h"

namespace testing_support {

// The runner level's build settings.
inline engine::NavMeshBuildSettings RunnerLevelNavSettings() {
  engine::NavMeshBuildSettings s;
  s.agentRadius = 0.5f;
  s.agentHeight = 2;
  s.agentSlope = 30;
  s.agentClimb = 0.4f;
  s.minRegionArea = 0;
  return s;
}

inline engine::NavMeshBuildSource NavSource(engine::PrimitiveType type, const engine::Vector3& pos,
                                            const engine::Vector3& scale,
                                            const engine::Quaternion& rot = engine::Quaternion::identity()) {
  engine::NavMeshBuildSource src;
  src.sourceObject = engine::Mesh::Primitive(type);
  src.transform = engine::Matrix4x4::TRS(pos, rot, scale);
  return src;
}

// One tile at `at` with the level's settings, bounds wide enough for any test.
inline std::shared_ptr<engine::NavMeshData> BakeLevelNav(const std::vector<engine::NavMeshBuildSource>& sources,
                                                         const engine::Vector3& at = engine::Vector3::zero()) {
  return engine::NavMeshBuilder::BuildNavMeshData(RunnerLevelNavSettings(), sources,
                                                  engine::Bounds(engine::Vector3::zero(), engine::Vector3::one() * 1000),
                                                  at, engine::Quaternion::identity());
}

}  // namespace testing_support
