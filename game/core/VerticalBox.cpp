#include "game/core/VerticalBox.h"

#include "engine/data/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

engine::RectTransform* VerticalBox::rect() {
  if (!m_Rect) m_Rect = rectTransform();
  return m_Rect.get();
}

void VerticalBox::SetDirty() {
  if (!isActiveAndEnabled() || !rect()) return;
  engine::LayoutRebuilder::MarkLayoutForRebuild(*rect());
}

void VerticalBox::OnEnable() {
  UIBehaviour::OnEnable();
  SetDirty();
}

void VerticalBox::OnDisable() {
  m_Tracker.Clear();
  if (rect()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect());
  UIBehaviour::OnDisable();
}

void VerticalBox::OnRectTransformDimensionsChange() { SetDirty(); }

void VerticalBox::CalculateLayoutInputHorizontal() { m_Tracker.Clear(); }

void VerticalBox::CalculateLayoutInputVertical() {
  engine::RectTransform* r = rect();
  if (!r) return;
  m_Tracker.Add(this, *r, engine::DrivenTransformProperties::SizeDeltaY);
  r->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, engine::LayoutUtility::GetPreferredHeight(*r));
}

static engine::TypeRegistration<VerticalBox> registration("VerticalBox",
                                                          [](auto& t) { t.template Base<engine::UIBehaviour>(); });
