#include "engine/ui/UIWalk.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

void ApplyGroups(const SceneObject& obj, UIElementState& s) {
  for (const auto& c : obj.components()) {
    auto* g = ComponentAs<CanvasGroup>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    if (g->ignoreParentGroups) {
      s.alpha = g->alpha;
      s.blocksRaycasts = g->blocksRaycasts;
      s.interactable = g->interactable;
    } else {
      s.alpha *= g->alpha;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      s.interactable = s.interactable && g->interactable;
    }
  }
}

void Visit(const SceneObject& obj, UIElementState s, int& depth,
           const std::function<void(Graphic&, const UIElementState&)>& fn) {
  if (!obj.activeInHierarchy()) return;
  ApplyGroups(obj, s);
  for (const auto& c : obj.components())
    if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) s.canvas = canvas;
  for (const auto& c : obj.components()) {
    auto* g = ComponentAs<Graphic>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    UIElementState here = s;
    here.depth = depth++;
    fn(*g, here);
  }
  for (const auto& child : obj.children()) Visit(*child, s, depth, fn);
}

}  // namespace

void UIWalk::Graphics(Canvas& root, const std::function<void(Graphic&, const UIElementState&)>& fn) {
  UIElementState s;
  s.canvas = &root;
  int depth = 0;
  // Groups above the canvas still count (a faded panel holding a sub-canvas).
  if (const SceneObject* p = root.sceneObject().parent()) {
    UIElementState above = StateOf(*p);
    s.alpha = above.alpha;
    s.blocksRaycasts = above.blocksRaycasts;
    s.interactable = above.interactable;
  }
  Visit(root.sceneObject(), s, depth, fn);
}

UIElementState UIWalk::StateOf(const SceneObject& obj) {
  // Collect the chain first: groups combine from the top down, and one that
  // ignores its parents cuts off everything above it.
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &obj; o; o = o->parent()) chain.push_back(o);
  UIElementState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ApplyGroups(**it, s);
  }
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool found = false;
    for (const auto& c : o->components())
      if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) {
        s.canvas = canvas;
        found = true;
      }
    if (found) break;
  }
  return s;
}

}  // namespace engine
