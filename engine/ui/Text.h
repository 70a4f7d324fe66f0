#pragma once
// A text in the interface font. Its preferred width is that of its longest
// line; its preferred height that of all lines wrapped at the rectangle's
// width (when wrapping).
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold = 1 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement {
 public:
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;

  const std::string& text() const { return text_; }
  // A changed text asks the layout to be worked out again.
  void SetText(const std::string& value);

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }

  // The lines as drawn in the current rectangle.
  std::vector<std::string> Lines() const;
  void Paint(UIPainter& painter, const UIPaintContext& context) const override;

 private:
  friend struct TextFields;
  bool bold() const { return fontStyle == FontStyle::Bold; }
  std::string text_;
};

}  // namespace engine
