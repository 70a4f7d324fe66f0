#pragma once
// Axis-aligned 2D rectangle: position of the minimum corner plus size. Used
// for UI layout and screen regions (y up).
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  float xMin() const { return width >= 0.0f ? x : x + width; }
  float xMax() const { return width >= 0.0f ? x + width : x; }
  float yMin() const { return height >= 0.0f ? y : y + height; }
  float yMax() const { return height >= 0.0f ? y + height : y; }

  // Inclusive of the minimum edges, exclusive of the maximum ones, so
  // touching rectangles never both claim a point.
  bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  bool operator==(const Rect& o) const = default;
};

}  // namespace engine
