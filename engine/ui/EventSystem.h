#pragma once
// Turns the primary pointer into interface events each frame (enter, exit,
// down, up, click, drag) and answers what lies under a screen point. The one
// enabled most recently is the current one.
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem : public UIBehaviour {
 public:
  // Pixels the pointer must travel from the press before a drag begins.
  int pixelDragThreshold = 10;

  static EventSystem* current();

  // Every element under the pointer's position, top first: overlay canvases
  // before world-space ones, then higher sorting order, then the later-drawn
  // element, then the nearer one. The list is cleared first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // Whether the pointer was over an element when this frame's input was handled.
  bool IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }
  const PointerEventData& pointer() const { return pointer_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ProcessPointer();
  void ProcessPress(SceneObject* hit);
  void ProcessRelease(SceneObject* hit);
  void ProcessMove(SceneObject* hit);
  void ProcessDrag();

  PointerEventData pointer_{this};
  std::vector<RaycastResult> hits_;
  bool started_ = false;
};

}  // namespace engine
