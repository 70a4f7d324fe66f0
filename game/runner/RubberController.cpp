/*
 * Passes a band's colour and tightness straight to its skinned mesh renderer, and does nothing
 * while that reference is unset.
 */
#include "game/runner/RubberController.h"

#include "engine/data/Reflect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/runner/RubberAnimationController.h"

void RubberController::SetMaterial(engine::Material* material) {
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(material);
}

void RubberController::SetDeformation(float d) {
  // Index 0 ties this to the mesh's first blend shape, so that shape has to be the tightening one.
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(0, d);
}

static engine::TypeRegistration<RubberController> registration("RubberController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("animationController", &RubberController::animationController);
  t.Field("skinnedMeshRenderer", &RubberController::skinnedMeshRenderer);
});
