/*
 * Turns a handful of control points into a table of world-space samples and answers position,
 * length and nearest-point questions from that table. EnsureCache builds the table from PointAt
 * and the two Catmull-Rom functions. The queries call it first, so even const calls may rewrite
 * the mutable cache. Each entry stores the distance travelled so far, which lets
 * EvaluateAtDistance move at an even pace although the curve parameter does not. Edits made
 * through the setters mark the table dirty, and a changed object matrix is noticed by comparison.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the bend. At u = 1 the weights of p0,
// p1 and p3 cancel and 2 * p2 * 0.5 is left, so neighbouring segments meet exactly.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

// Derivative of CatmullRom by u, not normalised. It is (p2 - p0) / 2 at u = 0 and (p3 - p1) / 2 at
// u = 1, so two segments share one direction at their common point.
Vector3 CatmullRomTangent(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
         0.5f;
}

// Removes the part of up that lies along forward, which must have unit length for the subtraction
// to be exact.
Vector3 Orthogonal(Vector3 up, const Vector3& forward) {
  up = up - forward * Vector3::Dot(up, forward);
  if (up.sqrMagnitude() < 1e-10f) {
    // Travelling straight up or down: any up across the direction will do.
    up = Vector3::Cross(forward, Vector3::right());
    // The cross product with right vanishes when forward itself runs along the x axis, so a second
    // axis is needed.
    if (up.sqrMagnitude() < 1e-10f) up = Vector3::Cross(forward, Vector3::forward());
  }
  return up.normalized();
}

}  // namespace

void Spline::SetPoints(std::vector<SplinePoint> newPoints) {
  points = std::move(newPoints);
  dirty_ = true;
}

void Spline::SetPointPosition(int index, const Vector3& worldPosition) {
  if (index < 0 || index >= pointCount()) return;
  // Points are stored in local space, hence the inverse transform; GetPointPosition does the
  // opposite.
  points[static_cast<std::size_t>(index)].position = transform().InverseTransformPoint(worldPosition);
  dirty_ = true;
}

Vector3 Spline::GetPointPosition(int index) const {
  if (index < 0 || index >= pointCount()) return transform().position();
  return transform().TransformPoint(points[static_cast<std::size_t>(index)].position);
}

int Spline::SegmentCount() const {
  const int n = pointCount();
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

// Accepts the neighbours just outside the range that EnsureCache asks for, -1 up to n. A closed
// spline wraps them; the second modulo is there because -1 % n is -1 in C++. An open spline needs
// at least two points, which SegmentCount ensures before this is called.
SplinePoint Spline::PointAt(int index) const {
  const int n = pointCount();
  if (closed) return points[static_cast<std::size_t>(((index % n) + n) % n)];
  if (index < 0) {
    // Mirrored past the ends so that the curve leaves the end points straight.
    SplinePoint p = points[0];
    // With points at 0 and 3 the invented neighbour lies at -3, so the start tangent is (3 - -3) /
    // 2 = 3, straight towards the second point.
    p.position = points[0].position * 2.0f - points[1].position;
    return p;
  }
  if (index >= n) {
    SplinePoint p = points[static_cast<std::size_t>(n - 1)];
    p.position = points[static_cast<std::size_t>(n - 1)].position * 2.0f - points[static_cast<std::size_t>(n - 2)].position;
    return p;
  }
  return points[static_cast<std::size_t>(index)];
}

void Spline::EnsureCache() const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  // The matrix is compared by its bytes, so any movement of the object triggers a rebuild. Changes
  // to closed or sampleRate are not compared and take effect once dirty_ is set.
  if (!dirty_ && hasMatrix_ && std::memcmp(m.m, cachedMatrix_.m, sizeof(m.m)) == 0) return;
  cachedMatrix_ = m;
  hasMatrix_ = true;
  dirty_ = false;
  cache_.clear();
  const int segments = SegmentCount();
  if (segments == 0) {
    // One point gives a table of one entry with length 0, which the queries handle apart from the
    // interpolating path.
    if (pointCount() == 1) cache_.push_back({m.MultiplyPoint3x4(points[0].position), Vector3::forward(), points[0].normal, points[0].size, 0});
    return;
  }
  const int rate = std::max(1, sampleRate);
  cache_.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(rate) + 1);
  for (int s = 0; s < segments; ++s) {
    const SplinePoint p0 = PointAt(s - 1), p1 = PointAt(s), p2 = PointAt(s + 1), p3 = PointAt(s + 2);
    // A segment leaves out its final sample because the next one starts there; only the last
    // segment keeps it. The table therefore has segments * rate + 1 entries and point i sits at
    // index i * rate, which GetPointPercent relies on.
    const int last = s == segments - 1 ? rate : rate - 1;
    for (int k = 0; k <= last; ++k) {
      const float u = static_cast<float>(k) / static_cast<float>(rate);
      Cached c;
      c.position = m.MultiplyPoint3x4(CatmullRom(p0.position, p1.position, p2.position, p3.position, u));
      Vector3 tangent = m.MultiplyVector(CatmullRomTangent(p0.position, p1.position, p2.position, p3.position, u));
      // Coinciding neighbours can make the derivative vanish; the straight line between the
      // segment's ends then gives the direction.
      if (tangent.sqrMagnitude() < 1e-12f) tangent = m.MultiplyVector(p2.position - p1.position);
      c.tangent = tangent.normalized();
      c.normal = m.MultiplyVector(Vector3::LerpUnclamped(p1.normal, p2.normal, u));
      c.size = p1.size + (p2.size - p1.size) * u;
      // Adds up straight chords between world-space samples, so the length includes the object's
      // scale and gets closer to the true curve as sampleRate rises.
      c.distance = cache_.empty() ? 0 : cache_.back().distance + Vector3::Distance(cache_.back().position, c.position);
      cache_.push_back(c);
    }
  }
}

float Spline::length() const {
  EnsureCache();
  return cache_.empty() ? 0 : cache_.back().distance;
}

SplineSample Spline::EvaluateAtDistance(float distance) const {
  EnsureCache();
  SplineSample out;
  if (cache_.empty()) {
    out.position = transform().position();
    return out;
  }
  const float total = cache_.back().distance;
  // Leaves before the divisions by total below; percent and distance stay 0.
  if (cache_.size() == 1 || total <= 0) {
    out.position = cache_[0].position;
    out.up = Orthogonal(cache_[0].normal, out.forward);
    out.size = cache_[0].size;
    return out;
  }
  if (closed) {
    // fmod keeps the sign of its first argument: with a total of 10, -3 stays -3 and becomes 7
    // after the addition. A distance of exactly total wraps to 0.
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
  } else {
    distance = std::clamp(distance, 0.0f, total);
  }
  // Finds the first entry beyond the distance; the entry before it starts the span to interpolate.
  auto it = std::upper_bound(cache_.begin(), cache_.end(), distance,
                             [](float d, const Cached& c) { return d < c.distance; });
  std::size_t i = it == cache_.begin() ? 0 : static_cast<std::size_t>(it - cache_.begin()) - 1;
  // At the very end of an open spline the search yields the last entry. Stepping back one keeps i
  // + 1 valid and gives f = 1.
  if (i >= cache_.size() - 1) i = cache_.size() - 2;
  const Cached& a = cache_[i];
  const Cached& b = cache_[i + 1];
  const float span = b.distance - a.distance;
  const float f = span > 0 ? (distance - a.distance) / span : 0;
  out.position = Vector3::LerpUnclamped(a.position, b.position, f);
  Vector3 forward = Vector3::LerpUnclamped(a.tangent, b.tangent, f).normalized();
  // A unit vector has squared length 1, so a value below 0.5 means the blended tangents gave no
  // direction; the chord is used instead.
  if (forward.sqrMagnitude() < 0.5f) forward = (b.position - a.position).normalized();
  out.forward = forward;
  out.up = Orthogonal(Vector3::LerpUnclamped(a.normal, b.normal, f), forward);
  out.size = a.size + (b.size - a.size) * f;
  out.distance = distance;
  out.percent = distance / total;
  return out;
}

SplineSample Spline::Evaluate(float percent) const {
  const float len = length();
  if (!closed) percent = std::clamp(percent, 0.0f, 1.0f);
  SplineSample s = EvaluateAtDistance(percent * len);
  // Hands back the clamped input rather than a value that went through a multiplication and a
  // division. A closed spline keeps the wrapped percent, so 1 comes back as 0.
  if (!closed) s.percent = percent;
  return s;
}

float Spline::GetPointPercent(int index) const {
  EnsureCache();
  const float total = length();
  if (total <= 0 || index <= 0) return 0;
  // With three open points and a rate of 16 the table has 33 entries, and point 1 is read at index
  // 16. An index past the table counts as the end.
  const std::size_t at = static_cast<std::size_t>(index) * static_cast<std::size_t>(std::max(1, sampleRate));
  if (at >= cache_.size()) return 1;
  return cache_[at].distance / total;
}

// Tests every chord of the table, so the cost grows with points times sampleRate. On equal
// distances the earlier place wins.
float Spline::Project(const Vector3& worldPoint) const {
  EnsureCache();
  const float total = length();
  if (cache_.size() < 2 || total <= 0) return 0;
  float best = 0, bestSq = INFINITY;
  for (std::size_t i = 0; i + 1 < cache_.size(); ++i) {
    const Vector3 a = cache_[i].position, ab = cache_[i + 1].position - a;
    const float lenSq = ab.sqrMagnitude();
    // Position of the perpendicular foot on the chord, held within its ends; a chord of zero
    // length uses its start.
    const float f = lenSq > 0 ? std::clamp(Vector3::Dot(worldPoint - a, ab) / lenSq, 0.0f, 1.0f) : 0;
    const float d = (a + ab * f - worldPoint).sqrMagnitude();
    if (d < bestSq) {
      bestSq = d;
      best = cache_[i].distance + (cache_[i + 1].distance - cache_[i].distance) * f;
    }
  }
  return best / total;
}

static TypeRegistration<SplinePoint> pointRegistration("SplinePoint", [](auto& t) {
  // Far enough for any level; beyond it float steps are coarser than a centimetre.
  t.Field("position", &SplinePoint::position).Range(-1e5, 1e5);
  t.Field("normal", &SplinePoint::normal).Range(-1e3, 1e3);
  t.Field("size", &SplinePoint::size).Range(0, 1e3);
});

// The range starts at 1, and EnsureCache still raises smaller values to 1 because code can write
// the field directly.
static TypeRegistration<Spline> registration("Spline", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("points", &Spline::points);
  t.Field("closed", &Spline::closed);
  t.Field("sampleRate", &Spline::sampleRate).Range(1, 1000);
});

}  // namespace engine
