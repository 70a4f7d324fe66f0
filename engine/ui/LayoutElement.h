/*
 * Stores fixed layout numbers on a component and reports them unchanged; the inherited calculation
 * steps stay empty.
 */
#pragma once
// Designer-set layout values for a rectangle, over those of its content.
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement {
 public:
  // Makes LayoutUtility pass over this component's values; other elements on the same rectangle
  // still count.
  bool ignoreLayout = false;
  // Assigning these fields does not itself mark the layout for a rebuild.
  float m_MinWidth = -1;
  float m_MinHeight = -1;
  float m_PreferredWidth = -1;
  float m_PreferredHeight = -1;
  float m_FlexibleWidth = -1;
  float m_FlexibleHeight = -1;
  // One above the interface's default of 0, so a value set here replaces the content's even when
  // it is smaller.
  int m_LayoutPriority = 1;

  float minWidth() const override { return m_MinWidth; }
  float preferredWidth() const override { return m_PreferredWidth; }
  float flexibleWidth() const override { return m_FlexibleWidth; }
  float minHeight() const override { return m_MinHeight; }
  float preferredHeight() const override { return m_PreferredHeight; }
  float flexibleHeight() const override { return m_FlexibleHeight; }
  int layoutPriority() const override { return m_LayoutPriority; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
