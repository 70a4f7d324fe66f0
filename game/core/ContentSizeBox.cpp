/*
 * Sizes its own rectangle to its preferred width or height during the layout pass. Enabling,
 * disabling or a change of dimensions marks the rectangle for a rebuild; the pass then calls the
 * two Calculate methods, and the one that matches m_Axis runs FitToContent. m_Tracker records the
 * driven size from there until the next pass or OnDisable clears it.
 */
#include "game/core/ContentSizeBox.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

engine::RectTransform* ContentSizeBox::rect() {
  if (!m_Rect) m_Rect = rectTransform();
  return m_Rect.get();
}

void ContentSizeBox::SetDirty() {
  if (!isActiveAndEnabled() || !rect()) return;
  engine::LayoutRebuilder::MarkLayoutForRebuild(*rect());
}

void ContentSizeBox::OnEnable() {
  UIBehaviour::OnEnable();
  SetDirty();
}

void ContentSizeBox::OnDisable() {
  m_Tracker.Clear();
  // Marked directly, because SetDirty ignores a box that is no longer active and enabled.
  if (rect()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect());
  UIBehaviour::OnDisable();
}

void ContentSizeBox::OnRectTransformDimensionsChange() { SetDirty(); }

// The layout pass always visits the horizontal inputs first, so that is where
// last pass's drive is released, whichever axis this box follows.
void ContentSizeBox::CalculateLayoutInputHorizontal() {
  m_Tracker.Clear();
  if (m_Axis == engine::RectAxis::Horizontal) FitToContent();
}

void ContentSizeBox::CalculateLayoutInputVertical() {
  if (m_Axis == engine::RectAxis::Vertical) FitToContent();
}

void ContentSizeBox::FitToContent() {
  engine::RectTransform* r = rect();
  if (!r) return;
  bool horizontal = m_Axis == engine::RectAxis::Horizontal;
  m_Tracker.Add(this, *r,
                horizontal ? engine::DrivenTransformProperties::SizeDeltaX : engine::DrivenTransformProperties::SizeDeltaY);
  r->SetSizeWithCurrentAnchors(m_Axis, horizontal ? engine::LayoutUtility::GetPreferredWidth(*r)
                                                  : engine::LayoutUtility::GetPreferredHeight(*r));
}
