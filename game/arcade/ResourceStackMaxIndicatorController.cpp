/*
 * Shows or hides the marker by whether the parent stack is full, and sets its height from the
 * stack's next position. Stack changes, enabling and each late update all lead to UpdateState.
 */
#include "game/arcade/ResourceStackMaxIndicatorController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/core/ObjectExtensions.h"

void ResourceStackMaxIndicatorController::Awake() { stack = GetComponentInParent<ResourceStackController>(true); }

void ResourceStackMaxIndicatorController::OnEnable() {
  if (stack) {
    stack->OnStackChanged.Add(this, &ResourceStackMaxIndicatorController::OnStackChanged);
    // Remembered so that OnDisable unsubscribes from the same stack that was subscribed to.
    subscribed = stack;
  }
  UpdateState();
}

void ResourceStackMaxIndicatorController::OnDisable() {
  if (subscribed) subscribed->OnStackChanged.Remove(this, &ResourceStackMaxIndicatorController::OnStackChanged);
  subscribed = nullptr;
}

void ResourceStackMaxIndicatorController::OnStackChanged(engine::Object*,
                                                         const StackChangedEventArgs<ResourceController>&) {
  UpdateState();
}

void ResourceStackMaxIndicatorController::UpdateState() {
  if (!stack || !content) return;
  // A size of 0 counts as full even when empty; a negative size never does.
  bool shown = stack->HasMaxItems();
  ObjectExtensions::ToggleActive(content->sceneObject(), shown);
  if (!shown) return;
  engine::Vector3 next = stack->GetNextPositionTransform()->position();
  engine::Transform* parent = content->parent();
  // Only the height follows the pile; x and z come from the offset alone. A next position at local
  // y 1.5 with offset.y 0.5 puts the marker at 2.
  float h = parent ? parent->InverseTransformPoint(next).y : next.y;
  content->SetLocalPosition(engine::Vector3(offset.x, h + offset.y, offset.z));
}

static engine::TypeRegistration<ResourceStackMaxIndicatorController> registration(
    "ResourceStackMaxIndicatorController", [](auto& t) {
      t.template Base<engine::Behaviour>();
      t.Field("content", &ResourceStackMaxIndicatorController::content);
      t.Field("offset", &ResourceStackMaxIndicatorController::offset);
    });
