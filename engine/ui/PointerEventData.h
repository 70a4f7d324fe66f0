#pragma once
// The primary pointer as the event system tracks it between frames.
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

struct PointerEventData {
  explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}

  EventSystem* eventSystem = nullptr;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  int button = 0;
  // The object that took the press (it gets the release and, maybe, the click).
  Ref<SceneObject> pointerPress;
  // The object hit at the press, whether or not it took it.
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerDrag;
  Ref<SceneObject> pointerEnter;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;

  // Back to a fresh pointer for the same event system.
  void Reset() { *this = PointerEventData(eventSystem); }
};

}  // namespace engine
