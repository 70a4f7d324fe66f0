/*
 * Builds, takes apart and interpolates rotations, with degrees at the interface and half angles in
 * radians inside. LookRotation makes an orthonormal basis for FromBasis, or falls back on
 * FromToRotation when forward and up are parallel. Slerp and Lerp clamp t and pass it to their
 * unclamped forms, which take the shorter arc. RotateTowards turns a limit in degrees into a t for
 * SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Rotation from an orthonormal basis given as the images of +x, +y, +z.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Matrix m[row][col] with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch first solves for a component that is large, so the division by s stays away from
  // zero. A half turn about y has diagonal (-1, 1, -1) and trace -1; it takes the m11 branch with
  // s = 4 and y = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float WrapDegrees(float deg) {
  float r = Mathf::Repeat(deg, 360.0f);
  // Keeps the range half open even if rounding in Repeat yields 360 itself.
  return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f;
  float hy = yDeg * Mathf::Deg2Rad * 0.5f;
  float hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
  Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
  return qy * qx * qz;
}

// Needs a unit quaternion: the matrix entries below leave out the division by its squared length.
Vector3 Quaternion::eulerAngles() const {
  // Entries of the rotation matrix R = Ry * Rx * Rz that the angles come from.
  float r02 = 2.0f * (x * z + w * y), r22 = 1.0f - 2.0f * (x * x + y * y);
  float r10 = 2.0f * (x * y + w * z), r11 = 1.0f - 2.0f * (x * x + z * z);
  float r12 = 2.0f * (y * z - w * x);
  float r00 = 1.0f - 2.0f * (y * y + z * z), r20 = 2.0f * (x * z - w * y);
  // atan2 keeps pitch accurate near +/-90 where asin(-r12) would not.
  float cosX = std::sqrt(r10 * r10 + r11 * r11);
  // cosX is not negative, so pitch lies in -90..90 before wrapping; -30 is reported as 330.
  float ex = std::atan2(-r12, cosX);
  float ey, ez;
  // r02, r22, r10 and r11 all carry the factor cos(pitch). Near straight up or down they are
  // mostly noise, and atan2 would make arbitrary angles of them.
  if (cosX > 1e-4f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Straight up or down: only yaw combined with roll is defined; report it
    // all as yaw.
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  // Choosing the sign with w >= 0 keeps the angle in 0..180: a 270 degree turn comes out as 90
  // about the opposite axis.
  Quaternion q = w < 0.0f ? Quaternion(-x, -y, -z, -w) : *this;
  q = q.normalized();
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  angleDeg = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  // With almost no turn the axis is undefined, so a fixed unit axis is returned.
  axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // A zero up also lands here, since its cross product is zero too.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  // f and r are unit length and perpendicular, so u needs no normalizing.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // When a lies along right the first cross product vanishes, but the one with up cannot.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  Vector3 c = Vector3::Cross(a, b);
  // (a x b, 1 + d) points along the half-angle quaternion. For a right angle both parts have
  // length 1, and normalizing gives 0.707 each, the sine and cosine of 45 degrees. Opposite
  // directions would make it vanish, hence the case above.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float cosTheta = Dot(a, b);
  Quaternion end = b;
  // b and -b are the same rotation; a negative dot means -b is nearer to a.
  if (cosTheta < 0.0f) {
    cosTheta = -cosTheta;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  if (cosTheta > 0.9995f) {
    // Nearly parallel: sin(theta) is too small to divide by.
    wa = 1.0f - t;
    wb = t;
  } else {
    // theta is half the turn between the rotations. For 90 degrees apart it is 45, and t = 0.5
    // makes both weights sin(22.5) / sin(45), about 0.54.
    float theta = std::acos(std::min(cosTheta, 1.0f));
    float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb)
      .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float wa = 1.0f - t;
  float wb = t * sign;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q zero degrees apart, and the cap keeps rounding from pushing
  // acos out of its domain.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero. Angle reports 0 below about 0.16 degrees, so the last small step
  // lands exactly on the target.
  if (angle == 0.0f) return to;
  // A limit of 10 on a 40 degree gap gives t = 0.25; the cap at 1 prevents overshoot, while a
  // negative limit passes through as a negative t.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
