#include "engine/ui/UIWalk.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

// The interface components of an object, in order, each cast once (the
// transform, always first, never is one).
struct UIComponents {
  static constexpr std::size_t kMax = 8;
  UIBehaviour* list[kMax];
  std::size_t count = 0;
  bool overflow = false;
  explicit UIComponents(const SceneObject& obj) {
    const auto& components = obj.components();
    for (std::size_t i = 1; i < components.size(); ++i)
      if (auto* ui = ComponentAs<UIBehaviour>(components[i].get())) {
        if (count == kMax) {
          overflow = true;
          return;
        }
        list[count++] = ui;
      }
  }
};

void ApplyGroup(const CanvasGroup& g, UIElementState& s) {
  if (!g.isActiveAndEnabled()) return;
  if (g.ignoreParentGroups) {
    s.alpha = g.alpha;
    s.blocksRaycasts = g.blocksRaycasts;
    s.interactable = g.interactable;
  } else {
    s.alpha *= g.alpha;
    s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    s.interactable = s.interactable && g.interactable;
  }
}

// Calls fn for every interface component of the object, in order.
template <class Fn>
void ForUI(const SceneObject& obj, const UIComponents& ui, Fn&& fn) {
  if (!ui.overflow) {
    for (std::size_t i = 0; i < ui.count; ++i) fn(*ui.list[i]);
    return;
  }
  for (const auto& c : obj.components())
    if (auto* u = ComponentAs<UIBehaviour>(c.get())) fn(*u);
}

void ApplyGroups(const SceneObject& obj, const UIComponents& ui, UIElementState& s) {
  ForUI(obj, ui, [&](UIBehaviour& u) {
    if (CanvasGroup* g = u.asCanvasGroup()) ApplyGroup(*g, s);
  });
}

// The object's own active canvas (the last one, as several could be on it).
Canvas* OwnCanvas(const SceneObject& obj, const UIComponents& ui) {
  Canvas* found = nullptr;
  ForUI(obj, ui, [&](UIBehaviour& u) {
    if (Canvas* c = u.asCanvas(); c && c->isActiveAndEnabled()) found = c;
  });
  return found;
}

void Visit(const SceneObject& obj, UIElementState s, int& depth,
           const std::function<void(Graphic&, const UIElementState&)>& fn) {
  if (!obj.activeInHierarchy()) return;
  const UIComponents ui(obj);
  ApplyGroups(obj, ui, s);
  if (Canvas* canvas = OwnCanvas(obj, ui)) s.canvas = canvas;
  ForUI(obj, ui, [&](UIBehaviour& u) {
    Graphic* g = u.asGraphic();
    if (!g || !g->isActiveAndEnabled()) return;
    UIElementState here = s;
    here.depth = depth++;
    fn(*g, here);
  });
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
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyGroups(**it, UIComponents(**it), s);
  for (const SceneObject* o : chain)
    if (Canvas* canvas = OwnCanvas(*o, UIComponents(*o))) {
      s.canvas = canvas;
      break;
    }
  return s;
}

}  // namespace engine
