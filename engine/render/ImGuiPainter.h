/*
 * Adapts the UIPainter calls to an ImDrawList. The list and the texture cache are borrowed, so
 * both must outlive the painter.
 */
#pragma once
// Paints interface elements into a 2D draw list of the interface library.
#include "engine/ui/UIPainter.h"

struct ImDrawList;

namespace engine {

class TextureCache;

class ImGuiPainter : public UIPainter {
 public:
  ImGuiPainter(ImDrawList& list, TextureCache& textures, float screenHeight)
      : list_(list), textures_(textures), height_(screenHeight) {}

  void FillPolygon(const Vector2* points, int count, const Color& color) override;
  void ImageQuad(const Vector2 corners[4], const Sprite& sprite, const Vector2 uv[4], const Color& color) override;
  void TextLine(const Vector2& topLeft, float pixelSize, bool bold, std::string_view text, const Color& color) override;

 private:
  ImDrawList& list_;
  TextureCache& textures_;
  // Used to flip y: on a screen 720 high, y = 100 becomes 620.
  float height_;
};

}  // namespace engine
