#pragma once
// A renderer for a character's model, with blend-shape weights (0..100).
// A mesh without blend shapes shows the first weight as a squeeze: flatter
// and wider, as a squashed fruit or a landing jump looks.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  std::vector<float> blendShapeWeights;

  float GetBlendShapeWeight(int index) const;
  // Grows the list as needed; negative indices are ignored.
  void SetBlendShapeWeight(int index, float weight);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
