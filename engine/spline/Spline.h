#pragma once
// A smooth curve through its points (Catmull-Rom), evaluated by percent of
// its length or by distance along it, in world space. The points are local
// to the object, so moving the object moves the path.
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Behaviour.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class Spline : public Behaviour {
 public:
  std::vector<SplinePoint> points;
  // Closed: the last point joins the first.
  bool closed = false;
  // Samples per segment of the length table; more is smoother and slower to build.
  int sampleRate = 16;

  int pointCount() const { return static_cast<int>(points.size()); }
  void SetPoints(std::vector<SplinePoint> newPoints);
  // World position of point i (no effect when out of range).
  void SetPointPosition(int index, const Vector3& worldPosition);
  Vector3 GetPointPosition(int index) const;
  // Call after changing `points` directly.
  void RebuildImmediate() { dirty_ = true; }

  // World length; 0 with fewer than two points.
  float length() const;
  // percent is clamped to 0..1 (a closed spline wraps it).
  SplineSample Evaluate(float percent) const;
  SplineSample EvaluateAtDistance(float distance) const;
  Vector3 EvaluatePosition(float percent) const { return Evaluate(percent).position; }
  // Where point i lies along the spline, as a percent.
  float GetPointPercent(int index) const;
  // The percent of the place on the spline nearest to a world point.
  float Project(const Vector3& worldPoint) const;

 private:
  struct Cached {
    Vector3 position;
    Vector3 tangent;
    Vector3 normal;
    float size = 1;
    float distance = 0;
  };
  void EnsureCache() const;
  int SegmentCount() const;
  SplinePoint PointAt(int index) const;
  mutable std::vector<Cached> cache_;
  mutable Matrix4x4 cachedMatrix_;
  mutable bool dirty_ = true;
  mutable bool hasMatrix_ = false;
};

}  // namespace engine
