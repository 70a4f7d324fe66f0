/*
 * Provides exact integer arithmetic on three components, with named conversions to and from
 * Vector3. Squared lengths are computed in int and only then turned into float, which limits how
 * large components may be when measuring. Comparison, scaling and the per-component minimum and
 * maximum stay in integers and lose no precision.
 */
#pragma once
// Integer 3D vector for grid cells and voxel coordinates. Comparison is exact.
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3Int zero() { return {0, 0, 0}; }
  static constexpr Vector3Int one() { return {1, 1, 1}; }
  static constexpr Vector3Int up() { return {0, 1, 0}; }
  static constexpr Vector3Int down() { return {0, -1, 0}; }
  static constexpr Vector3Int left() { return {-1, 0, 0}; }
  static constexpr Vector3Int right() { return {1, 0, 0}; }
  static constexpr Vector3Int forward() { return {0, 0, 1}; }
  static constexpr Vector3Int back() { return {0, 0, -1}; }

  // Index 0 is x, 1 is y and every other value is z, so callers must keep i within 0..2.
  int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  // The sum must fit in int: with three equal components the largest that fits is 26754.
  int sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
  // Float holds every integer exactly only up to 16777216; beyond that, neighbouring cells can
  // convert to the same position.
  Vector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
  constexpr Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3Int operator-(const Vector3Int& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
  // Truncates towards zero, like int division.
  constexpr Vector3Int operator/(int s) const { return {x / s, y / s, z / s}; }
  Vector3Int& operator+=(const Vector3Int& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3Int& operator-=(const Vector3Int& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3Int& operator*=(int s) { x *= s; y *= s; z *= s; return *this; }
  // s must not be zero, since integer division by zero is undefined.
  Vector3Int& operator/=(int s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3Int& o) const = default;

  static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Chosen per component, so with Max it yields the two corners of the box around a and b,
  // whichever way they are ordered.
  static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // Subtracts in int first, so the difference and its squared length must both fit.
  static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
  // Differs from operator/ below zero: flooring -3.5 gives -4, while -7 / 2 gives -3. Use this one
  // to map positions to cells without a double-width cell around zero.
  static Vector3Int FloorToInt(const Vector3& v) {
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)), static_cast<int>(std::floor(v.z))};
  }
  static Vector3Int CeilToInt(const Vector3& v) {
    return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y)), static_cast<int>(std::ceil(v.z))};
  }
};

constexpr Vector3Int operator*(int s, const Vector3Int& v) { return v * s; }

}  // namespace engine
