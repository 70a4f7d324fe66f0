/*
 * Loads a regular and a bold face into one font atlas on first use, then measures and wraps text
 * with those same faces. The accessors reach the faces through F(), so the first call that needs a
 * font pays for the build. Widths come from ImGui's own text measuring, while a line's height is
 * simply the size asked for.
 */
#include "engine/ui/FontLibrary.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {

const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Fonts {
  std::unique_ptr<ImFontAtlas> atlas = std::make_unique<ImFontAtlas>();
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  bool fallback = false;

  Fonts() {
    // Inclusive first/last pairs ended by a zero. The array is static because the atlas keeps only
    // the pointer and reads it when it builds.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2190, 0x2193, 0x00D7, 0x00D7, 0};
    // The glyphs are rasterised large and drawn at that size or smaller, so
    // sideways oversampling would add nothing one can see; it would triple
    // the cost of the build, which the first text measured pays (the
    // advances that layout measures with do not depend on it).
    ImFontConfig ttf;
    ttf.OversampleH = 1;
    ttf.OversampleV = 1;
    // With an error code, a failed lookup counts as a missing file instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(kRegular, ec)) regular = atlas->AddFontFromFileTTF(kRegular, FontLibrary::kBaseSize, &ttf, ranges);
    // Bold is tried only beside a loaded regular face, so the built-in font never gets mixed with
    // DejaVu.
    if (regular && std::filesystem::exists(kBold, ec))
      bold = atlas->AddFontFromFileTTF(kBold, FontLibrary::kBaseSize, &ttf, ranges);
    if (!regular) {
      Log::Warning(std::string("The interface font ") + kRegular + " is missing; texts use the built-in font");
      ImFontConfig config;
      config.SizePixels = FontLibrary::kBaseSize;
      regular = atlas->AddFontDefault(&config);
      fallback = true;
    }
    // font() dereferences either pointer, so bold must not stay null; without its file, bold text
    // uses the regular face.
    if (!bold) bold = regular;
    atlas->Build();
  }
};

Fonts& F() {
  static Fonts fonts;
  return fonts;
}

}  // namespace

ImFontAtlas& FontLibrary::atlas() { return *F().atlas; }
ImFont& FontLibrary::font(bool bold) { return bold ? *F().bold : *F().regular; }
bool FontLibrary::usingFallback() { return F().fallback; }

float FontLibrary::LineWidth(std::string_view line, float size, bool bold) {
  if (line.empty()) return 0;
  // FLT_MAX and 0 turn off the width limit and wrapping. The end pointer is needed because a
  // string_view need not end in a null.
  ImVec2 s = font(bold).CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size());
  return s.x;
}

Vector2 FontLibrary::Measure(std::string_view text, float size, bool bold) {
  float width = 0;
  int lines = 1;
  std::size_t start = 0;
  // A trailing line break opens one more line: "a\n" at size 20 measures 40 high, and empty text
  // still measures 20.
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    width = std::max(width, LineWidth(line, size, bold));
    if (nl == std::string_view::npos) break;
    ++lines;
    start = nl + 1;
  }
  return Vector2(width, LineHeight(size) * static_cast<float>(lines));
}

std::vector<std::string> FontLibrary::WrapLines(std::string_view text, float size, bool bold, float wrapWidth) {
  std::vector<std::string> out;
  ImFont& f = font(bold);
  // The wrap call takes a scale, not a size: 24 over a base of 48 gives 0.5.
  float scale = size / f.FontSize;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Empty paragraphs must be added here; the loop below would emit nothing for them and blank
    // lines would vanish.
    if (wrapWidth <= 0 || para.empty()) {
      out.emplace_back(para);
    } else {
      const char* p = para.data();
      const char* end = para.data() + para.size();
      while (p < end) {
        const char* cut = f.CalcWordWrapPositionA(scale, p, end, wrapWidth);
        if (cut == p) cut = p + 1;  // never stall on a glyph wider than the line
        std::string_view line(p, static_cast<std::size_t>(cut - p));
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        out.emplace_back(line);
        p = cut;
        while (p < end && *p == ' ') ++p;
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace engine
