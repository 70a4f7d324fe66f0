/*
 * Chooses the main camera and converts between world space and screen pixels. Cameras enter their
 * world's render lists when registered, and main() searches those lists. Both matrices are
 * computed afresh on each call from the transform, the lens fields and the current screen size.
 * WorldToScreenPoint goes through the matrices, while the two screen-to-world methods rebuild the
 * same view from the transform's axes, so a change to the projection has to be made in both
 * places.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Vector4.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/HierarchyOrder.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void Camera::OnRegistered(World& world) { RenderLists::Of(world).cameras.Add(this); }

Camera* Camera::main() {
  RenderLists* lists = RenderLists::Find();
  if (!lists) return nullptr;
  std::vector<Camera*> candidates;
  lists->cameras.ForEach([&](Camera& c) {
    // The camera's own switch, its object's active state and the tag must all hold; hierarchy
    // order then decides among those left.
    if (c.enabled() && c.sceneObject().activeInHierarchy() && c.CompareTag("MainCamera")) candidates.push_back(&c);
  });
  return FirstInHierarchy(candidates);
}

float Camera::aspect() const {
  return static_cast<float>(Application::screenWidth()) / static_cast<float>(Application::screenHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  Vector3 p = t.position();
  return Matrix4x4::LookAt(p, p + t.forward(), t.up());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the visible height: size 5 at aspect 2 shows 10 units up and 20
    // across.
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1));
  // Depth is measured along the forward axis in world units, not taken from clip space, because
  // ScreenToWorldPoint expects exactly this as its z.
  float depthInFront = Vector3::Dot(world - transform().position(), transform().forward());
  float w = orthographic ? 1.0f : clip.w;
  // A point level with the camera has w = 0 in perspective; the small value avoids dividing by
  // zero.
  if (w == 0) w = 1e-6f;
  // Maps -1..1 to 0..width: 0.5 on a screen 1920 wide gives 0.75 * 1920 = 1440.
  float sx = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Application::screenWidth());
  float sy = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Application::screenHeight());
  return Vector3(sx, sy, depthInFront);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  // The reverse mapping: pixel 1440 of 1920 gives 0.5 again.
  float nx = screen.x / static_cast<float>(Application::screenWidth()) * 2 - 1;
  float ny = screen.y / static_cast<float>(Application::screenHeight()) * 2 - 1;
  const Transform& t = transform();
  // Half the visible width and height at the given depth.
  float h = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * 0.017453292f) * screen.z;
  // 0.017453292 above turns degrees into radians. With a 60 degree field of view and z = 10, h is
  // about 5.77.
  float w = h * aspect();
  return t.position() + t.forward() * screen.z + t.right() * (nx * w) + t.up() * (ny * h);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  float nx = screen.x / static_cast<float>(Application::screenWidth()) * 2 - 1;
  float ny = screen.y / static_cast<float>(Application::screenHeight()) * 2 - 1;
  const Transform& t = transform();
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    // Orthographic rays are parallel, so the pixel moves the origin and leaves the direction
    // alone.
    Vector3 origin = t.position() + t.right() * (nx * w) + t.up() * (ny * h) + t.forward() * nearClipPlane;
    return Ray(origin, t.forward());
  }
  float tanHalf = std::tan(fieldOfView * 0.5f * 0.017453292f);
  // The forward part has length 1, so dir is longer than 1 away from the screen centre; it is
  // normalized below so that the start lies nearClipPlane units along the ray.
  Vector3 dir = t.forward() + t.right() * (nx * tanHalf * aspect()) + t.up() * (ny * tanHalf);
  return Ray(t.position() + dir.normalized() * nearClipPlane, dir);
}

static TypeRegistration<Camera> registration("Camera", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("depth", &Camera::depth);
});

}  // namespace engine
