/*
 * Measures, wraps and draws a text. Lines() breaks the text at the current width for both
 * preferredHeight and Paint, so the measured and the drawn breaks agree. Paint then drops the
 * lines that do not fit, aligns the block by row and each line by column in local units, and hands
 * the painter screen points and scaled sizes.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void Text::SetText(const std::string& value) {
  // The same text asks for no new layout. Plain fields such as fontSize ask for none when
  // assigned.
  if (value == text_) return;
  text_ = value;
  SetLayoutDirty();
}

// Measured without a wrapping width, so it does not depend on the rectangle. The preferred height
// does when wrapping, so the width has to be settled before the height is read.
float Text::preferredWidth() const { return FontLibrary::Measure(text_, static_cast<float>(fontSize), bold()).x; }

float Text::preferredHeight() const {
  auto lines = Lines();
  return FontLibrary::LineHeight(static_cast<float>(fontSize)) * lineSpacing * static_cast<float>(lines.size());
}

std::vector<std::string> Text::Lines() const {
  float wrap = 0;
  if (horizontalOverflow == HorizontalWrapMode::Wrap)
    if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
  // Zero is what overflowing text passes, so a wrapping text in a rectangle without width passes 1
  // instead.
  if (horizontalOverflow == HorizontalWrapMode::Wrap && wrap <= 0) wrap = 1;
  return FontLibrary::WrapLines(text_, static_cast<float>(fontSize), bold(), wrap);
}

void Text::Paint(UIPainter& painter, const UIPaintContext& ctx) const {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  Color c = PaintColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rt->rect();
  float size = static_cast<float>(fontSize);
  float lineH = FontLibrary::LineHeight(size) * lineSpacing;
  auto lines = Lines();
  // A height of 50 with lines of 20 fits floor(2.5) = 2 lines. The small addition keeps a height
  // of exactly three lines from rounding down to two, and at least one line stays even in a lower
  // rectangle.
  if (verticalOverflow == VerticalWrapMode::Truncate && lineH > 0) {
    // Whole lines only: a line that does not fit is dropped rather than cut.
    std::size_t fit = static_cast<std::size_t>(std::max(1.0f, std::floor(r.height / lineH + 1e-4f)));
    if (lines.size() > fit) lines.resize(fit);
  }
  float total = lineH * static_cast<float>(lines.size());
  int a = static_cast<int>(alignment);
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, which gives
  // column 2 and row 1.
  int col = a % 3, row = a / 3;
  // The upper edge of the whole block, with y pointing up: two lines of 20 centred on 0 start at
  // 20.
  float top = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total * 0.5f : r.yMin() + total);
  // One scale, taken at the rectangle's centre, serves all the lines.
  float scale = ctx.PixelScale(Vector3(r.center().x, r.center().y, 0));
  // An outline on the object is the text drawn first in its colour, shifted
  // to the eight sides; the text then lies on a dark edge that reads anywhere.
  const Outline* outline = sceneObject().GetComponent<Outline>();
  if (outline && !outline->enabled()) outline = nullptr;
  Color edge = outline ? outline->effectColor : Color();
  // The edge fades with the text: an outline alpha of 0.5 under a text alpha of 0.5 is drawn at
  // 0.25.
  edge.a *= c.a;
  // The signs of the distance do not matter, as the copies go to both sides on each axis.
  const Vector2 reach = outline ? Vector2(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y)) * scale
                                : Vector2();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float w = FontLibrary::LineWidth(lines[i], size, bold());
    float x = col == 0 ? r.xMin() : (col == 1 ? r.center().x - w * 0.5f : r.xMax() - w);
    // Half of the space beyond the font size goes above the line: size 20 in a line of 30 starts 5
    // below the top of its slot.
    float y = top - lineH * static_cast<float>(i) - (lineH - size) * 0.5f;
    const Vector2 at = ctx.ToScreen(Vector3(x, y, 0));
    if (outline && edge.a > 0) {
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (dx != 0 || dy != 0)
            painter.TextLine(at + Vector2(dx * reach.x, dy * reach.y), size * scale, bold(), lines[i], edge);
    }
    // Drawn after the copies so that it lies over them.
    painter.TextLine(at, size * scale, bold(), lines[i], c);
  }
}

static EnumRegistration<TextAnchor> anchorEnum(
    "TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                   {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                   {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                   {"LowerRight", TextAnchor::LowerRight}});
static EnumRegistration<FontStyle> styleEnum("FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
static EnumRegistration<HorizontalWrapMode> hwrapEnum("HorizontalWrapMode", {{"Wrap", HorizontalWrapMode::Wrap},
                                                                             {"Overflow", HorizontalWrapMode::Overflow}});
static EnumRegistration<VerticalWrapMode> vwrapEnum("VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                                         {"Overflow", VerticalWrapMode::Overflow}});

struct TextFields {
  static void Fill(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    // Bound to the member itself, so a write here bypasses SetText and its layout request; the
    // method below goes through it.
    t.Field("text", &Text::text_);
    t.Field("fontSize", &Text::fontSize);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("verticalOverflow", &Text::verticalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Method("SetText", 1, [](Text& self, const MethodArg& arg) { self.SetText(ConvertArg<std::string>(arg)); });
  }
};

static TypeRegistration<Text> registration("Text", TextFields::Fill);

}  // namespace engine
