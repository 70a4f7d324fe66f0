#pragma once
// Makes its rectangle follow the preferred size of the content on it (a text,
// say) along one axis. As a layout element it has no opinion of its own, so it
// never changes its parent's layout.
#include "engine/scene/Ref.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class ContentSizeBox : public engine::UIBehaviour, public engine::ILayoutElement {
 public:
  float minWidth() const override { return 0; }
  float preferredWidth() const override { return 0; }
  float flexibleWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override { return 0; }
  float flexibleHeight() const override { return 0; }
  int layoutPriority() const override { return 0; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  explicit ContentSizeBox(engine::RectAxis axis) : m_Axis(axis) {}

 private:
  engine::RectTransform* rect();
  void SetDirty();
  void FitToContent();

  engine::RectAxis m_Axis;
  engine::Ref<engine::RectTransform> m_Rect;
  engine::DrivenRectTransformTracker m_Tracker;
};
