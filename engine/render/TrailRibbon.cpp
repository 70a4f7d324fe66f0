#include "engine/render/TrailRibbon.h"

#include <cmath>

#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Some direction square to the trail, for when the camera gives none.
Vector3 AnyAcross(const Vector3& tangent) {
  Vector3 side = Vector3::Cross(tangent, Vector3::up());
  if (side.sqrMagnitude() <= 1e-12f) side = Vector3::Cross(tangent, Vector3::forward());
  return side.sqrMagnitude() > 1e-12f ? side.normalized() : Vector3::right();
}

}  // namespace

std::vector<EffectVertex> TrailRibbon::Build(const TrailRenderer& trail, const Vector3& cameraPosition) {
  const auto& pts = trail.points();
  const std::size_t n = pts.size();
  std::vector<EffectVertex> out;
  if (n < 2) return out;

  // Distance from the head back to each point, for the width and gradient.
  std::vector<float> fromHead(n, 0);
  for (std::size_t i = n - 1; i-- > 0;)
    fromHead[i] = fromHead[i + 1] + Vector3::Distance(pts[i].position, pts[i + 1].position);
  const float length = fromHead[0];

  out.reserve(n * 2);
  Vector3 lastSide;
  bool haveSide = false;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& p = pts[i].position;
    Vector3 tangent = pts[i + 1 < n ? i + 1 : i].position - pts[i > 0 ? i - 1 : i].position;
    Vector3 side = Vector3::Cross(tangent, cameraPosition - p);
    // Seen end-on (or two points laid on top of each other) there is no
    // sideways direction; keep the neighbour's so the strip does not twist.
    if (side.sqrMagnitude() > 1e-12f) {
      lastSide = side.normalized();
      haveSide = true;
    } else if (!haveSide) {
      lastSide = AnyAcross(tangent);
    }
    side = lastSide;
    float t = length > 0 ? fromHead[i] / length : static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
    float half = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
    Color c = trail.colorGradient.Evaluate(t);
    out.push_back({p - side * half, c});
    out.push_back({p + side * half, c});
  }
  return out;
}

}  // namespace engine
