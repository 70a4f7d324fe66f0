/*
 * Finds the layout root to rebuild after a change and runs the passes over its tree. Marking
 * climbs through parents that carry an active layout group and hands the topmost to the UI system;
 * rebuilding alternates between collecting sizes from the children up and placing rectangles from
 * the parents down.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// A component that is not a Behaviour has no enabled state to check, so it counts as usable.
bool Usable(Component* c) {
  auto* b = ComponentAs<Behaviour>(c);
  return !b || b->isActiveAndEnabled();
}

template <class I>
std::vector<I*> Active(const SceneObject& obj) {
  std::vector<I*> out;
  for (const auto& c : obj.components())
    if (auto* i = ComponentAs<I>(c.get()); i && Usable(c.get())) out.push_back(i);
  return out;
}

bool HasLayoutGroup(const SceneObject* obj) { return obj && !Active<ILayoutGroup>(*obj).empty(); }

// The member pointer picks the axis, so one walk serves both the horizontal and vertical passes.
void Calculate(RectTransform& rect, void (ILayoutElement::*step)()) {
  SceneObject& obj = rect.sceneObject();
  if (!obj.activeInHierarchy()) return;
  // A group's size depends on its children's, so they go first.
  if (HasLayoutGroup(&obj))
    for (const auto& child : obj.children())
      if (auto* rt = ComponentAs<RectTransform>(&child->transform())) Calculate(*rt, step);
  for (ILayoutElement* e : Active<ILayoutElement>(obj)) (e->*step)();
}

void Control(RectTransform& rect, void (ILayoutController::*step)()) {
  SceneObject& obj = rect.sceneObject();
  if (!obj.activeInHierarchy()) return;
  auto controllers = Active<ILayoutController>(obj);
  // The descent stops at an object without controllers, so a group beneath a plain object is not
  // reached from here; marking stops climbing at the same kind of gap.
  if (controllers.empty()) return;
  // A rectangle sizes itself before it places its children.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) (c->*step)();
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) (c->*step)();
  for (const auto& child : obj.children())
    if (auto* rt = ComponentAs<RectTransform>(&child->transform())) Control(*rt, step);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (!World::HasCurrent()) return;
  RectTransform* root = &rect;
  // For a text in a row inside a column whose parent has no group, the climb ends at the column.
  while (true) {
    SceneObject* parent = root->sceneObject().parent();
    if (!parent || !HasLayoutGroup(parent)) break;
    auto* prt = ComponentAs<RectTransform>(&parent->transform());
    if (!prt) break;
    root = prt;
  }
  UISystem::Get().MarkLayoutRoot(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { Rebuild(layoutRoot); }

void LayoutRebuilder::Rebuild(RectTransform& root) {
  if (!root.sceneObject().activeInHierarchy()) return;
  Calculate(root, &ILayoutElement::CalculateLayoutInputHorizontal);
  Control(root, &ILayoutController::SetLayoutHorizontal);
  // Heights can depend on widths, as with wrapped text, so the widths must be settled before
  // vertical sizes are collected.
  Calculate(root, &ILayoutElement::CalculateLayoutInputVertical);
  Control(root, &ILayoutController::SetLayoutVertical);
}

}  // namespace engine
