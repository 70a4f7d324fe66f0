#pragma once
// One piece of walkable (or blocking) geometry for a build: a mesh placed
// by a local-to-world matrix, with its area (0 walkable, 1 not walkable).
#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

struct NavMeshBuildSource {
  std::shared_ptr<const Mesh> sourceObject;
  Matrix4x4 transform = Matrix4x4::identity();
  int area = 0;
};

}  // namespace engine
