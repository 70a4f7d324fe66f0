#pragma once
// A camera. The main camera is the first enabled camera tagged "MainCamera"
// (first in the hierarchy, on an active object).
// Screen points are pixels with y up over the whole screen
// (Application::screenWidth × screenHeight).
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
 public:
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1);
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;
  // Lower draws first when several cameras are on.
  float depth = 0;

  static Camera* main();

  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // x, y in screen pixels, z the distance in front of the camera (negative behind).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point seen at screen pixel (x, y), `z` units in front of the
  // camera (along its forward axis): the inverse of WorldToScreenPoint, used
  // to follow an interface element with objects in the world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Through the screen point, from the near plane outward.
  Ray ScreenPointToRay(const Vector2& screen) const;

 protected:
  void OnRegistered(World& world) override;
};

}  // namespace engine
