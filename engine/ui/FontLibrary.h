#pragma once
// The interface's fonts (DejaVu Sans, regular and bold) and their metrics.
// The same glyphs measure texts for layout and draw them, so a text's
// preferred size matches what appears on the screen. Works without a window.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

class FontLibrary {
 public:
  // Glyphs are rasterised once at this size and scaled for others.
  static constexpr float kBaseSize = 48;

  static ImFontAtlas& atlas();
  static ImFont& font(bool bold);
  // True when the DejaVu files were missing and the built-in font stands in.
  static bool usingFallback();

  // Width of the widest line and height of all lines (no wrapping).
  static Vector2 Measure(std::string_view text, float size, bool bold);
  // The text broken at its line breaks and, when wrapWidth > 0, at word
  // boundaries so that no line is wider than wrapWidth (a single longer word
  // stays whole).
  static std::vector<std::string> WrapLines(std::string_view text, float size, bool bold, float wrapWidth);
  static float LineWidth(std::string_view line, float size, bool bold);
  static float LineHeight(float size) { return size; }
};

}  // namespace engine
