#pragma once
// The "MAX" marker: shown above the pile (or above the pole tip of a column)
// while the stack is full, so the player sees why pieces stay on the ground.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/ResourceStackController.h"

class ResourceStackMaxIndicatorController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> content;
  engine::Vector3 offset;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Also every frame: the pole tip sways, and a piece destroyed on the pile
  // leaves it without a change event.
  void LateUpdate() override { UpdateState(); }
  void UpdateState();

 private:
  void OnStackChanged(engine::Object* sender, const StackChangedEventArgs<ResourceController>& args);

  engine::Ref<ResourceStackController> stack;
  engine::Ref<ResourceStackController> subscribed;
};
