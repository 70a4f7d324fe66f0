/*
 * Provides a small value type whose arithmetic operators return new vectors, while the compound
 * ones change the vector in place. Lengths, normalising, distance and equality all go through
 * sqrMagnitude, so they share its float range. The one-line operations are inline; those with
 * several steps are defined in Vector2.cpp.
 */
#pragma once
// Two-component float vector for screen positions, pointer input and 2D layout.
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Index 0 is x and every other value is y, so callers must keep i to 0 or 1.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  // Takes no square root, so it suits comparisons against a squared limit: for (3, 4) it gives 25,
  // to be compared with a radius of 5 squared.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors shorter than 1e-5 have no usable direction and normalise to zero.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }

  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  // s must be nonzero for a finite result; only normalized() checks its divisor.
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  // Approximate: values that differ only by float noise compare equal.
  bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // The tolerance is a distance of 1e-5, whose square is the 1e-10 tested above. Equality is
  // therefore not transitive: a can equal b and b equal c while a and c differ.
  bool operator!=(const Vector2& o) const { return !(*this == o); }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // t outside 0..1 extrapolates: from (0, 0) to (2, 4), t = 1.5 gives (3, 6).
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  // Clamping t keeps the result between a and b. A NaN t fails both comparisons and passes
  // through.
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2). When
  // one component is NaN, fmin returns the other.
  static Vector2 Min(const Vector2& a, const Vector2& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static Vector2 Max(const Vector2& a, const Vector2& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
  // Rotated a quarter turn counter-clockwise.
  static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Unsigned angle in degrees.
  static float Angle(const Vector2& from, const Vector2& to);
  // Shortens v to maxLength and keeps its direction; a vector already short enough comes back
  // unchanged.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // Critically damped spring towards target; never passes it.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
};

inline Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
