#pragma once
// A short punch of scale on an object that was hit or passed: it swells by
// `strength` and settles back within `duration`. Clip events of the gate
// animations call Punch, so the look stays in the animation data.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class Tween;
}  // namespace engine

class ScalePunch : public engine::Behaviour {
 public:
  // The part that swells; the object itself when not set.
  engine::Ref<engine::Transform> target;
  float strength = 0.15f;
  float duration = 0.15f;

  void Awake() override;
  void Punch();

 private:
  engine::Vector3 restScale_ = engine::Vector3::one();
  std::shared_ptr<engine::Tween> tween_;
};
