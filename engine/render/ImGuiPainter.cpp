/*
 * Translates the interface's drawing calls into ImGui draw list commands. Points come in with y up
 * from the bottom of the screen and go out with y down, as height_ - y, and float colours are
 * packed into 8 bits per channel. Images fall back to a filled polygon when the cache has no
 * texture.
 */
#include "engine/render/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
ImU32 ToU32(const Color& c) {
  // Clamping keeps a channel within its 8 bits; adding 0.5 rounds to nearest, so 0.5 becomes 128.
  auto ch = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}
}  // namespace

void ImGuiPainter::FillPolygon(const Vector2* points, int count, const Color& color) {
  if (count < 3) return;
  std::vector<ImVec2> pts(count);
  float area = 0;
  for (int i = 0; i < count; ++i) pts[i] = ImVec2(points[i].x, height_ - points[i].y);
  for (int i = 0; i < count; ++i) {
    const ImVec2 &a = pts[i], &b = pts[(i + 1) % count];
    // Sums up twice the signed area; only the sign matters, as it tells the winding after the y
    // flip.
    area += a.x * b.y - b.x * a.y;
  }
  // The draw list's smoothed edges expect one winding; flip the other.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  list_.AddConvexPolyFilled(pts.data(), count, ToU32(color));
}

void ImGuiPainter::ImageQuad(const Vector2 c[4], const Sprite& sprite, const Vector2 uv[4], const Color& color) {
  unsigned tex = textures_.Get(sprite.texture);
  // A texture id of 0 means there is none to draw, so the quad appears in its plain tint.
  if (!tex) {
    FillPolygon(c, 4, color);
    return;
  }
  auto p = [&](int i) { return ImVec2(c[i].x, height_ - c[i].y); };
  // Texture rows start at the top of the picture; uv y grows upward here.
  auto t = [&](int i) { return ImVec2(uv[i].x, 1 - uv[i].y); };
  list_.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), p(0), p(1), p(2), p(3), t(0), t(1),
                     t(2), t(3), ToU32(color));
}

void ImGuiPainter::TextLine(const Vector2& topLeft, float pixelSize, bool bold, std::string_view text,
                            const Color& color) {
  if (text.empty() || pixelSize <= 0) return;
  list_.AddText(&FontLibrary::font(bold), pixelSize, ImVec2(topLeft.x, height_ - topLeft.y), ToU32(color),
                text.data(), text.data() + text.size());
}

}  // namespace engine
