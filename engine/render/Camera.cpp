#include "engine/render/Camera.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* c : World::Current().FindObjectsOfType<Camera>())
    if (c->enabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

static TypeRegistration<Camera> registration("Camera", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize);
});

}  // namespace engine
