/*
 * Supplies the per-type arithmetic that Tweener calls through static functions picked at compile
 * time. Startup uses Add to turn a relative end value into an absolute one, and Apply uses Lerp on
 * each update, with Step and Add on top for later incremental loops. SpeedDistance returns
 * Distance.
 */
#pragma once
// How a tween interpolates each kind of value, offsets it (relative and
// incremental tweens) and measures the distance for speed-based durations.
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Left undefined on purpose of use: a Tweener over a type without a specialization below does not
// compile.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  // Not clamped, so an ease that overshoots passes the end: from 0 to 10, t = 1.1 gives 11.
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  // The offset of all finished loops together. From 2 to 5 with loops = 2 it is 6, so Apply runs
  // that loop from 8 to 11.
  static float Step(float a, float b, int loops) { return (b - a) * static_cast<float>(loops); }
  static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <>
struct TweenTraits<Vector2> {
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  static Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
  static Vector2 Step(const Vector2& a, const Vector2& b, int loops) { return (b - a) * static_cast<float>(loops); }
  static float Distance(const Vector2& a, const Vector2& b) { return (b - a).magnitude(); }
};

template <>
struct TweenTraits<Vector3> {
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
  static Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
  static Vector3 Step(const Vector3& a, const Vector3& b, int loops) { return (b - a) * static_cast<float>(loops); }
  static float Distance(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b); }
};

template <>
struct TweenTraits<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
  static Color Add(const Color& a, const Color& b) { return a + b; }
  static Color Step(const Color& a, const Color& b, int loops) { return (b - a) * static_cast<float>(loops); }
  // Colours have no natural speed: a speed-based colour tween keeps its duration.
  static float Distance(const Color&, const Color&) { return -1; }
};

template <>
struct TweenTraits<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
  // A relative rotation turns further from the start.
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
  // Identity leaves Add's product unchanged, so each loop of an incremental rotation covers the
  // same turn.
  static Quaternion Step(const Quaternion&, const Quaternion&, int) { return Quaternion::identity(); }
  // Degrees.
  static float Distance(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

}  // namespace engine
