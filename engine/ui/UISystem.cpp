#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UISystem& UISystem::Get() { return World::Current().System<UISystem>(); }

void UISystem::AddCanvas(Canvas* canvas) { canvases_.Add(canvas); }

void UISystem::RemoveCanvas(Canvas* canvas) { canvases_.Remove(canvas); }

std::vector<Canvas*> UISystem::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  canvases_.ForEach([&](Canvas& c) {
    if (c.isActiveAndEnabled() && c.isRootCanvas()) out.push_back(&c);
  });
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->isOverlay() != b->isOverlay()) return !a->isOverlay();
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UISystem::AddRaycaster(GraphicRaycaster* raycaster) { raycasters_.Add(raycaster); }

void UISystem::RemoveRaycaster(GraphicRaycaster* raycaster) { raycasters_.Remove(raycaster); }

std::vector<GraphicRaycaster*> UISystem::raycasters() {
  std::vector<GraphicRaycaster*> out;
  raycasters_.ForEach([&](GraphicRaycaster& r) {
    if (r.isActiveAndEnabled()) out.push_back(&r);
  });
  return out;
}

void UISystem::MarkLayoutRoot(RectTransform& root) {
  // A flag on the root, not a search of the list: a screen of a thousand
  // elements marks itself once per element as it is built.
  if (root.layoutMarked_) return;
  root.layoutMarked_ = true;
  rebuild_.emplace_back(&root);
}

bool UISystem::IsMarked(const RectTransform& root) const { return root.layoutMarked_; }

void UISystem::UpdateCanvasRects(bool replaceTrees) {
  canvases_.ForEach([&](Canvas& c) {
    // Only overlays follow the screen; a world-space canvas (a health bar
    // over every enemy) is placed like any object and costs nothing here.
    if (!replaceTrees && !c.isOverlay()) return;
    if (c.isActiveAndEnabled() && c.isRootCanvas()) c.UpdateCanvasRect(replaceTrees);
  });
}

void UISystem::QueuePlacement(RectTransform& element) { moved_.emplace_back(&element); }

void UISystem::RunLayoutPass() {
  UpdateCanvasRects(false);
  // Setters re-place what they change at once; what moved some other way
  // since the last pass (moved as a transform, given a new parent) is placed
  // again here, and nothing else. Elements moved while placing wait for the
  // next pass.
  auto moved = std::move(moved_);
  moved_.clear();
  for (auto& r : moved)
    if (RectTransform* rt = r.get()) rt->placeQueued_ = false;
  for (auto& r : moved)
    // Only elements in a canvas being drawn are placed by the layout pass.
    if (RectTransform* rt = r.get(); rt && Canvas::Enclosing(rt->sceneObject())) rt->Replace();
  // Marks made while rebuilding (a size that changed) wait for the next pass,
  // so a layout that keeps changing cannot hold up the frame.
  auto queue = std::move(rebuild_);
  rebuild_.clear();
  for (auto& r : queue)
    if (r) r->layoutMarked_ = false;
  for (auto& r : queue)
    if (r && r->sceneObject().activeInHierarchy()) LayoutRebuilder::Rebuild(*r);
}

}  // namespace engine
