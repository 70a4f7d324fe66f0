#pragma once
// Whether a screen point lies over an interface element, so that taps on
// buttons are not taken as taps on the play area.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

class GuiRaycast {
 public:
  // At the pointer's current screen position.
  static bool PointerOverGui();
  // With the mask of the layer named "UI".
  static bool PointOverGui(const engine::Vector2& screenPosition);
  static bool PointOverGui(const engine::Vector2& screenPosition, engine::LayerMask guiLayers);
  // The elements under the point whose objects are on `layerMask`, top
  // first. The list is shared: the next call empties and refills it.
  static std::vector<engine::RaycastResult>& RaycastGui(const engine::Vector2& position, engine::LayerMask layerMask);

 private:
  static std::vector<engine::RaycastResult>& Results();
  static inline std::unique_ptr<engine::PointerEventData> tempPointerEventData;
  static inline engine::Ref<engine::EventSystem> tempEventSystem;
};
