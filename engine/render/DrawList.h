#pragma once
// What one frame draws of the scene, gathered from the render lists (never
// by searching the scene) and without touching OpenGL: the visible mesh
// renderers that have a mesh, opaque ones and transparent ones (far to
// near), each with its model matrix and colour; and the effects' geometry.
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/EffectVertex.h"

namespace engine {

class Camera;
class Mesh;
class Renderer;
class RenderLists;

struct DrawItem {
  const Renderer* renderer;
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 model;
  Color color;
  float distance;
  const std::vector<float>* weights;  // blend-shape weights to bend the mesh by
};

struct DrawList {
  std::vector<DrawItem> opaque, transparent;

  static DrawList Gather(RenderLists& lists, const Vector3& cameraPosition);
};

// The trails (one triangle strip each) and then every particle in one
// sorted batch of triangles.
struct EffectBatch {
  std::vector<EffectVertex> vertices;
  std::vector<std::pair<int, int>> strips;  // first vertex, count
  int particleStart = 0;
  int particleVertices = 0;
  int drawn = 0;  // trails and effects with something to show

  static EffectBatch Gather(RenderLists& lists, const Camera& camera);
};

}  // namespace engine
