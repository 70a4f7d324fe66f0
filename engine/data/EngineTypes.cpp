// Registration of the scene model's own types, so that files may name them
// and hookable events may call SetActive on an object.
#include "engine/data/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

static TypeRegistration<Component> componentType("Component", nullptr);
static TypeRegistration<Behaviour> behaviourType("Behaviour", [](auto& t) {
  t.template Base<Component>();
  t.Method("SetEnabled", &Behaviour::SetEnabled);
});
static TypeRegistration<Transform> transformType("Transform", [](auto& t) { t.template Base<Component>(); });
static TypeRegistration<SceneObject> sceneObjectType("SceneObject", [](auto& t) {
  t.Method("SetActive", &SceneObject::SetActive);
});

}  // namespace engine
