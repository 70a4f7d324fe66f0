#pragma once
// Unit quaternion rotation. Euler angles are degrees applied about z, then x,
// then y (roll, pitch, yaw), so Euler(x, y, z) == AngleAxis(y, up) *
// AngleAxis(x, right) * AngleAxis(z, forward). Positive angles follow the
// left-hand rule of our y-up world: yaw +90 turns forward into right, pitch
// +90 turns forward into down.
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // Default-constructed quaternions are the identity rotation, so a member
  // left uninitialised by a loader is still usable.
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Quaternion normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    return m > 1e-12f ? Quaternion(x / m, y / m, z / m, w / m) : identity();
  }
  void Normalize() { *this = normalized(); }

  static Quaternion Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < 1e-24f) return identity();
    float inv = 1.0f / n;
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
  }

  // Rotation by b followed by rotation by this.
  Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y,
            w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x,
            w * b.w - x * b.x - y * b.y - z * b.z};
  }
  Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }

  Vector3 operator*(const Vector3& v) const {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }

  // Same rotation up to float noise. q and -q are the same rotation but do
  // not compare equal here; use Angle for that.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
  // Euler angles in degrees, each in [0, 360). At straight up/down pitch the
  // roll is folded into yaw and z is 0.
  Vector3 eulerAngles() const;

  // Identity for a zero axis.
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  // Angle in degrees and unit axis of this rotation.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  // Rotation whose forward (+z) is `forward` and whose up is as close to
  // `up` as possible. Identity for a zero forward; when forward is parallel
  // to up, the shortest turn from +z is used.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // Shortest rotation taking direction `from` to direction `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc: cheaper than
  // Slerp, not constant speed. t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) { return Lerp(a, b, t); }

  // Angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Turns from towards to by at most maxDegreesDelta (negative turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

}  // namespace engine
