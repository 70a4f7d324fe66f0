#pragma once
// Steps every enabled animator once per frame, after the routines and before
// the tweens, so that tweens see this frame's animation events' effects.
#include <cstddef>

#include "engine/scene/ComponentList.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  static constexpr int kOrder = 100;
  int order() const override { return kOrder; }
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
  std::size_t count() const;

 private:
  // An event receiver may enable or disable animators while they are stepped.
  ComponentList<Animator> animators_;
};

}  // namespace engine
