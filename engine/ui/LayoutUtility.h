#pragma once
// Reads the layout values of a rectangle from the layout elements on it.
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinWidth(const RectTransform& rect);
  static float GetPreferredWidth(const RectTransform& rect);
  static float GetFlexibleWidth(const RectTransform& rect);
  static float GetMinHeight(const RectTransform& rect);
  static float GetPreferredHeight(const RectTransform& rect);
  static float GetFlexibleHeight(const RectTransform& rect);
  // The value of the highest-priority enabled element that has one (the
  // largest among equals); `defaultValue` when none does.
  static float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const,
                                 float defaultValue);
};

}  // namespace engine
