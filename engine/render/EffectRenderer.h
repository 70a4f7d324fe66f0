#pragma once
// Draws particle effects and trails unlit, in their own colours, after the
// scene's meshes: depth tested so solid objects hide them, without writing
// depth so they blend over each other. Needs a current OpenGL 3.3 context.
#include "engine/math/Matrix4x4.h"

namespace engine {

struct EffectBatch;
struct Vector3;

class EffectRenderer {
 public:
  EffectRenderer();
  ~EffectRenderer();
  EffectRenderer(const EffectRenderer&) = delete;
  EffectRenderer& operator=(const EffectRenderer&) = delete;

  // Returns the number of effects and trails drawn.
  int Render(const EffectBatch& batch, const Vector3& cameraPosition, const Matrix4x4& viewProj);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
};

}  // namespace engine
