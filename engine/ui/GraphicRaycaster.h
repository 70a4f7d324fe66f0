#pragma once
// Lets the pointer hit the elements of the canvas on the same object. A
// canvas without one shows its elements but never takes presses (a fade
// overlay, say).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
struct PointerEventData;

class GraphicRaycaster : public UIBehaviour {
 public:
  // Elements turned away from the viewer are not hit.
  bool ignoreReversedGraphics = true;

  Canvas* canvas() const;
  // Appends the elements under the pointer (unsorted; the event system sorts).
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
