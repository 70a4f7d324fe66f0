/*
 * Stores blend-shape weights by index and enters the renderer in the current world's render lists
 * while it is enabled.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine {

void SkinnedMeshRenderer::OnEnable() { RenderLists::Of(World::Current()).skinnedRenderers.Add(this); }

void SkinnedMeshRenderer::OnDisable() {
  // Find may give null, in which case there is no list left to leave.
  if (RenderLists* lists = RenderLists::Find()) lists->skinnedRenderers.Remove(this);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(blendShapeWeights.size()) ? blendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  // Skipped indices become 0, the value GetBlendShapeWeight gives for absent ones: setting index 3
  // on an empty list makes four weights, the first three 0.
  if (index >= static_cast<int>(blendShapeWeights.size())) blendShapeWeights.resize(index + 1, 0.0f);
  blendShapeWeights[index] = weight;
}

static TypeRegistration<SkinnedMeshRenderer> registration("SkinnedMeshRenderer", [](auto& t) {
  t.template Base<Renderer>();
  t.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
});

}  // namespace engine
