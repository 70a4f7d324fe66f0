#pragma once
// Draws the mesh of the object's mesh filter with its materials.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
