/*
 * Enters lights into their world's render lists on registration and picks the main one from there.
 * Disabled lights and those on inactive objects are passed over; hierarchy order decides among the
 * rest.
 */
#include "engine/render/Light.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/HierarchyOrder.h"
#include "engine/scene/World.h"

namespace engine {

void Light::OnRegistered(World& world) { RenderLists::Of(world).lights.Add(this); }

Light* Light::main() {
  RenderLists* lists = RenderLists::Find();
  // Without render lists there is no light to find.
  if (!lists) return nullptr;
  std::vector<Light*> candidates;
  lists->lights.ForEach([&](Light& l) {
    if (l.enabled() && l.sceneObject().activeInHierarchy()) candidates.push_back(&l);
  });
  return FirstInHierarchy(candidates);
}

static TypeRegistration<Light> registration("Light", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
});

}  // namespace engine
