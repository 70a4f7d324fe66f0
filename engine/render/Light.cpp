#include "engine/render/Light.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"

namespace engine {

Light* Light::main() {
  for (Light* l : World::Current().FindObjectsOfType<Light>())
    if (l->enabled()) return l;
  return nullptr;
}

static TypeRegistration<Light> registration("Light", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
});

}  // namespace engine
