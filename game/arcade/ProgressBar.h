#pragma once
// Shows a value on a slider or a filled image, only while active, moving to
// a new value with a short tween.
#include <memory>

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class Slider;
class Image;
class Tween;
}  // namespace engine

class ProgressBar : public engine::Behaviour {
 public:
  bool active = false;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fill;
  float value = 0;
  std::shared_ptr<engine::Tween> tween;

  // Overridable slots, in order.
  virtual bool ActiveSelf() { return true; }
  void Start() override { UpdateState(true); }
  void OnEnable() override { UpdateState(true); }
  void OnDisable() override {}
  virtual void UpdateState(bool instant);

  bool Active() const { return active; }
  // Writing a different value shows or hides the bar with a tween.
  void SetActive(bool value) { SetActive(value, false); }
  void SetActive(bool value, bool instant);
  float Value() const { return value; }
  // Completes when the bar has reached the value (at once when instant or
  // when there is nothing to show it on).
  engine::Promise<> SetValue(float value, bool instant);
};
