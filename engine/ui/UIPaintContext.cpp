/*
 * Takes local points through the world matrix and then, if there is a camera, through its
 * projection.
 */
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UIPainter.h"

namespace engine {

Vector2 UIPaintContext::ToScreen(const Vector3& local) const {
  Vector3 w = localToWorld.MultiplyPoint3x4(local);
  if (!camera) return Vector2(w.x, w.y);
  Vector3 s = camera->WorldToScreenPoint(w);
  return Vector2(s.x, s.y);
}

float UIPaintContext::PixelScale(const Vector3& local) const {
  // Measured after projection, so a matrix scaling by 2 with no camera gives 2.
  Vector2 a = ToScreen(local), b = ToScreen(local + Vector3(0, 1, 0));
  return (b - a).magnitude();
}

}  // namespace engine
