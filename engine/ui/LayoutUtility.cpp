/*
 * Settles which layout element on a rectangle decides each size. The getters share one search by
 * priority, passing it the property to read and a default of 0.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
  float best = defaultValue;
  // Starts so low that a first valid value replaces the default, even with a negative priority.
  int bestPriority = -2147483647;
  for (const auto& c : rect.sceneObject().components()) {
    auto* e = ComponentAs<ILayoutElement>(c.get());
    if (!e) continue;
    if (auto* b = ComponentAs<Behaviour>(c.get()); b && !b->isActiveAndEnabled()) continue;
    if (auto* le = ComponentAs<LayoutElement>(c.get()); le && le->ignoreLayout) continue;
    int priority = e->layoutPriority();
    if (priority < bestPriority) continue;
    float v = (e->*property)();
    // Skipped before bestPriority rises, so an unset value does not block lower priorities. With
    // content preferring 120 at priority 0, a LayoutElement at priority 1 yields 120 when unset
    // and 80 when set to 80.
    if (v < 0) continue;
    if (priority > bestPriority) {
      best = v;
      bestPriority = priority;
    } else {
      best = std::max(best, v);
    }
  }
  return best;
}

float LayoutUtility::GetMinWidth(const RectTransform& r) { return GetLayoutProperty(r, &ILayoutElement::minWidth, 0); }
float LayoutUtility::GetPreferredWidth(const RectTransform& r) {
  // Never below the minimum: a minimum of 100 with a preferred 60 gives 100.
  return std::max(GetMinWidth(r), GetLayoutProperty(r, &ILayoutElement::preferredWidth, 0));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform& r) {
  return GetLayoutProperty(r, &ILayoutElement::flexibleWidth, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform& r) { return GetLayoutProperty(r, &ILayoutElement::minHeight, 0); }
float LayoutUtility::GetPreferredHeight(const RectTransform& r) {
  return std::max(GetMinHeight(r), GetLayoutProperty(r, &ILayoutElement::preferredHeight, 0));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform& r) {
  return GetLayoutProperty(r, &ILayoutElement::flexibleHeight, 0);
}

}  // namespace engine
