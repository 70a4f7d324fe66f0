#pragma once
// What interface elements draw with: the renderer implements it over its 2D
// draw lists, tests record the calls. Points are screen pixels, y up.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Sprite;

class UIPainter {
 public:
  virtual ~UIPainter() = default;
  // A convex polygon in one colour.
  virtual void FillPolygon(const Vector2* points, int count, const Color& color) = 0;
  // A quad showing part of a sprite's picture; corners and uv run
  // bottom-left, top-left, top-right, bottom-right.
  virtual void ImageQuad(const Vector2 corners[4], const Sprite& sprite, const Vector2 uv[4], const Color& color) = 0;
  // One line of text whose top-left corner is at `topLeft`.
  virtual void TextLine(const Vector2& topLeft, float pixelSize, bool bold, std::string_view text,
                        const Color& color) = 0;
};

// Where an element's local points land on the screen, and the opacity the
// canvas groups above it leave.
struct UIPaintContext {
  Matrix4x4 localToWorld = Matrix4x4::identity();
  // None for an overlay canvas, whose world coordinates are screen pixels.
  const Camera* camera = nullptr;
  float alpha = 1;

  Vector2 ToScreen(const Vector3& local) const;
  // Screen pixels per local unit upward at the local point (for text size).
  float PixelScale(const Vector3& local) const;
};

}  // namespace engine
