/*
 * Works out nearest points with dot products and keeps nothing between calls. The capsule case
 * builds on the segment case, while the triangle case tests corners and edges in turn before it
 * settles on the face.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cstring>

namespace engine::shape_math {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Ends closer than about 1e-6 count as one point, which avoids dividing by a length near zero.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

Vector3 ClosestOnCapsule(const Vector3& p, const Vector3& a, const Vector3& b, float r) {
  Vector3 q = ClosestOnSegment(p, a, b);
  Vector3 d = p - q;
  float len = d.magnitude();
  // A point inside is its own answer. Past this line len exceeds r, so with r = 1 and len = 4 the
  // offset shrinks to a quarter.
  if (len <= r) return p;
  return q + d * (r / len);
}

Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Along edge ab, d1 = 1 and d3 = -3 give 1 / 4, a quarter of the way from a.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

unsigned long long Mix(unsigned long long seed, float v) {
  unsigned bits;
  // The raw bits are mixed in, so even 0 and -0 give different results.
  std::memcpy(&bits, &v, sizeof bits);
  return (seed ^ bits) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
}

}  // namespace engine::shape_math
