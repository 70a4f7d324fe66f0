/*
 * Marks the layout for a rebuild when a rectangle's designer-set values come into force or drop
 * out, and registers those values for reflection.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/data/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::OnEnable() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnDisable() {
  // LayoutUtility skips disabled components, so the rectangle's size may now come from its other
  // elements.
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

static TypeRegistration<LayoutElement> registration("LayoutElement", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  // The registered names leave out the m_ prefix of the members.
  t.Field("minWidth", &LayoutElement::m_MinWidth);
  t.Field("minHeight", &LayoutElement::m_MinHeight);
  t.Field("preferredWidth", &LayoutElement::m_PreferredWidth);
  t.Field("preferredHeight", &LayoutElement::m_PreferredHeight);
  t.Field("flexibleWidth", &LayoutElement::m_FlexibleWidth);
  t.Field("flexibleHeight", &LayoutElement::m_FlexibleHeight);
  t.Field("layoutPriority", &LayoutElement::m_LayoutPriority);
});

}  // namespace engine
