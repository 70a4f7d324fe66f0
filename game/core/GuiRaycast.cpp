/*
 * Answers whether a screen point hits the interface by casting through the event system and
 * dropping hits on other layers. The PointerOverGui and PointOverGui calls all end in RaycastGui,
 * which reuses one result list and one pointer record.
 */
#include "game/core/GuiRaycast.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

std::vector<engine::RaycastResult>& GuiRaycast::Results() {
  // Built on first use and kept, so later casts reuse its storage; it can still grow past 10.
  static std::vector<engine::RaycastResult> tempRaycastResults = [] {
    std::vector<engine::RaycastResult> v;
    v.reserve(10);
    return v;
  }();
  return tempRaycastResults;
}

bool GuiRaycast::PointerOverGui() {
  engine::Vector3 p = engine::Input::mousePosition();
  return PointOverGui(engine::Vector2(p.x, p.y));
}

bool GuiRaycast::PointOverGui(const engine::Vector2& screenPosition) {
  return PointOverGui(screenPosition, engine::LayerMask(engine::LayerMask::GetMask({"UI"})));
}

bool GuiRaycast::PointOverGui(const engine::Vector2& screenPosition, engine::LayerMask guiLayers) {
  return !RaycastGui(screenPosition, guiLayers).empty();
}

std::vector<engine::RaycastResult>& GuiRaycast::RaycastGui(const engine::Vector2& position,
                                                           engine::LayerMask layerMask) {
  auto& results = Results();
  // Emptied before the event system is looked up, so a scene without one yields no hits and
  // PointOverGui returns false.
  results.clear();
  engine::EventSystem* system = engine::EventSystem::current();
  if (!system) system = engine::World::Current().FindObjectOfType<engine::EventSystem>();
  if (!system) {
    engine::Log::Error(
        "Failed to RaycastGui because your scene doesn't have an event system! To add one, go to: "
        "GameObject/UI/EventSystem");
    return results;
  }
  if (tempEventSystem.get() != system) {
    tempEventSystem = system;
    if (tempPointerEventData) tempPointerEventData->Reset();
    else tempPointerEventData = std::make_unique<engine::PointerEventData>(system);
  }
  tempPointerEventData->position = position;
  system->RaycastAll(*tempPointerEventData, results);
  // Walks backwards because erasing shifts later entries: removing index 2 moves only those from 3
  // up, which are already checked.
  for (int i = static_cast<int>(results.size()) - 1; i >= 0; --i) {
    const engine::SceneObject* obj = results[i].gameObject.get();
    if (!obj || !layerMask.Contains(obj->layer())) results.erase(results.begin() + i);
  }
  return results;
}
