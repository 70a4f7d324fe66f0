#pragma once
// Triangle mesh data: what mesh filters hold, renderers draw, mesh colliders
// and the navigation builder read. Primitive shapes are made once and shared.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;  // three indices per triangle
  // Blend shapes: per shape, one offset per vertex.
  struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
  };
  std::vector<BlendShape> blendShapes;
  // The shape called `name` (-1: none).
  int GetBlendShapeIndex(const std::string& shapeName) const;
  // The vertices with each shape added by its weight (0..100; values outside
  // are held to that range, a missing weight counts as 0).
  std::vector<Vector3> BlendedVertices(const std::vector<float>& weights) const;

  Bounds bounds() const;
  void RecalculateNormals();
  // Bumped on every change, so that a renderer or collider knows to rebuild.
  unsigned version = 0;
  void MarkChanged() { ++version; }

  // Unit-sized shapes centred on the origin (the plane is 10 × 10 on y = 0,
  // the quad 1 × 1 facing -z), shared by every user.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
};

}  // namespace engine
