/*
 * Carries a screen point onto a rectangle by casting a ray at the rectangle's plane. The
 * containment test builds on the local point, which builds on the world point, so a ray along the
 * plane makes all three return false. On failure the output argument is left as it was.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                               const Camera* camera, Vector3& worldPoint) {
  // Without a camera the ray starts at the pixel itself, at z -100, and runs straight forward. A
  // rectangle further back is still found, since a negative distance is accepted below.
  Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                   : Ray(Vector3(screenPoint.x, screenPoint.y, -100), Vector3::forward());
  Plane plane(rect.rotation() * Vector3::back(), rect.position());
  float enter = 0;
  if (!plane.Raycast(ray, enter)) {
    // Behind the ray's start still names a point on the plane; only a ray
    // along the plane has none.
    if (enter == 0) return false;
  }
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                               const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  // Going through the inverse world matrix undoes rotation and scale, so the result compares
  // directly with rect().
  Vector3 local = rect.worldToLocal().MultiplyPoint3x4(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                         const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  Rect r = rect.rect();
  // Inclusive on every edge: a press on a button's border still counts.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (!camera) return Vector2(world.x, world.y);
  Vector3 s = camera->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

}  // namespace engine
