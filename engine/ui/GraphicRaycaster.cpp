/*
 * Finds which elements of one canvas lie under the pointer. While enabled, the component is
 * registered with the UI system; a raycast walks the root canvas's graphics, projects the pointer
 * onto each candidate's plane and appends a result for each rectangle that contains it.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWalk.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const {
  Canvas* c = GetComponent<Canvas>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* own = canvas();
  if (!own) return;
  Canvas* root = own->rootCanvas();
  const Camera* cam = own->eventCamera();
  bool overlay = own->renderMode == RenderMode::ScreenSpaceOverlay;
  // Overlay mode can do without a camera; in another mode there is no view to project from, so
  // nothing is hit.
  if (!overlay && !cam) return;
  const Vector2 point = eventData.position;
  Vector3 viewForward = cam ? cam->transform().forward() : Vector3::forward();
  UIWalk::Graphics(*root, [&](Graphic& g, const UIElementState& s) {
    // The walk covers the whole root canvas, so elements of other canvases nested in it are left
    // to raycasters of their own.
    if (s.canvas != own || !g.raycastTarget || !s.blocksRaycasts) return;
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    // A negative dot product means the element faces more than 90 degrees away from the view;
    // turned 180 degrees about its vertical axis it gives -1.
    if (ignoreReversedGraphics && Vector3::Dot(rt->rotation() * Vector3::forward(), viewForward) < 0) return;
    Vector3 world;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, point, cam, world)) return;
    float distance = 0;
    if (cam) {
      // Depth along the view direction, not straight-line distance; below 0 the point is behind
      // the camera.
      distance = Vector3::Dot(world - cam->transform().position(), viewForward);
      if (distance < 0) return;
    }
    // The same test as Graphic::Raycast, with the point already on the plane.
    Vector3 local = rt->worldToLocal().MultiplyPoint3x4(world);
    Rect box = rt->rect();
    if (local.x < box.xMin() || local.x > box.xMax() || local.y < box.yMin() || local.y > box.yMax()) return;
    RaycastResult r;
    r.gameObject = &g.sceneObject();
    r.graphic = &g;
    r.module = this;
    r.distance = distance;
    r.depth = s.depth;
    r.sortingOrder = root->sortingOrder;
    r.overlay = root->isOverlay();
    r.screenPosition = point;
    r.worldPosition = world;
    results.push_back(r);
  });
}

void GraphicRaycaster::OnEnable() { UISystem::Get().AddRaycaster(this); }
void GraphicRaycaster::OnDisable() { UISystem::Get().RemoveRaycaster(this); }

static TypeRegistration<GraphicRaycaster> registration("GraphicRaycaster", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
});

}  // namespace engine
