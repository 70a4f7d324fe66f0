#pragma once
// One interface element under a screen point.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  Ref<GraphicRaycaster> module;
  // From the camera of a world-space canvas; 0 on an overlay.
  float distance = 0;
  // Position in the sorted list.
  int index = 0;
  // Drawing order within its root canvas (higher is on top).
  int depth = 0;
  int sortingOrder = 0;
  bool overlay = true;
  Vector2 screenPosition;
  Vector3 worldPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
