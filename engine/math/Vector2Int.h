/*
 * Provides exact integer arithmetic on two components and converts to and from Vector2 only
 * through named functions. Lengths are summed in int before they become float, so large components
 * can overflow there first. Going back from float, the caller picks the rounding by choosing
 * FloorToInt or CeilToInt.
 */
#pragma once
// Integer 2D vector for grid cells and pixel sizes. Comparison is exact.
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  int& operator[](int i) { return i == 0 ? x : y; }
  int operator[](int i) const { return i == 0 ? x : y; }

  // The sum must fit in int: with both components equal, 32767 still fits and 32768 overflows,
  // which is undefined for signed integers.
  int sqrMagnitude() const { return x * x + y * y; }
  // The conversion comes after the integer sum, so the range limit of sqrMagnitude applies here
  // and in Distance too.
  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
  Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  constexpr Vector2Int operator-() const { return {-x, -y}; }
  constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
  // Truncates towards zero, like int division.
  constexpr Vector2Int operator/(int s) const { return {x / s, y / s}; }
  Vector2Int& operator+=(const Vector2Int& o) { x += o.x; y += o.y; return *this; }
  Vector2Int& operator-=(const Vector2Int& o) { x -= o.x; y -= o.y; return *this; }
  Vector2Int& operator*=(int s) { x *= s; y *= s; return *this; }
  Vector2Int& operator/=(int s) { x /= s; y /= s; return *this; }
  // The defaulted comparison also supplies !=, so none is written out.
  constexpr bool operator==(const Vector2Int& o) const = default;

  static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
  // Rounds down on both sides of zero, so cells keep equal width: -0.5 becomes -1, where a bare
  // cast would give 0. The floored value must fit in int.
  static Vector2Int FloorToInt(const Vector2& v) {
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y))};
  }
  // Rounds up: 0.2 becomes 1 and -0.5 becomes 0.
  static Vector2Int CeilToInt(const Vector2& v) {
    return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y))};
  }
};

constexpr Vector2Int operator*(int s, const Vector2Int& v) { return v * s; }

}  // namespace engine
