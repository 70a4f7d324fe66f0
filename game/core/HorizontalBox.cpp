#include "game/core/HorizontalBox.h"

#include "engine/data/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

engine::RectTransform* HorizontalBox::rect() {
  if (!m_Rect) m_Rect = rectTransform();
  return m_Rect.get();
}

void HorizontalBox::SetDirty() {
  if (!isActiveAndEnabled() || !rect()) return;
  engine::LayoutRebuilder::MarkLayoutForRebuild(*rect());
}

void HorizontalBox::OnEnable() {
  UIBehaviour::OnEnable();
  SetDirty();
}

void HorizontalBox::OnDisable() {
  m_Tracker.Clear();
  if (rect()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect());
  UIBehaviour::OnDisable();
}

void HorizontalBox::OnRectTransformDimensionsChange() { SetDirty(); }

void HorizontalBox::CalculateLayoutInputHorizontal() {
  m_Tracker.Clear();
  engine::RectTransform* r = rect();
  if (!r) return;
  m_Tracker.Add(this, *r, engine::DrivenTransformProperties::SizeDeltaX);
  r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, engine::LayoutUtility::GetPreferredWidth(*r));
}

void HorizontalBox::CalculateLayoutInputVertical() {}

static engine::TypeRegistration<HorizontalBox> registration("HorizontalBox",
                                                            [](auto& t) { t.template Base<engine::UIBehaviour>(); });
