#pragma once
// One rubber band wrapped around a fruit: its colour and how tight it is.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace engine
class RubberAnimationController;

class RubberController : public engine::Behaviour {
 public:
  engine::Ref<RubberAnimationController> animationController;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;

  RubberAnimationController* AnimationController() const { return animationController.get(); }

  void SetMaterial(engine::Material* material);
  void SetDeformation(float d);
};
