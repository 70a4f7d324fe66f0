#pragma once
// A camera. The main camera is the first enabled camera tagged "MainCamera".
#include "engine/math/Color.h"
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

  static Camera* main();
};

}  // namespace engine
