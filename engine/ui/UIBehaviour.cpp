/*
 * Gets an element's rectangle by casting the object's own transform, and registers the type with
 * Behaviour as its base.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/scene/ComponentCast.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return ComponentAs<RectTransform>(&transform()); }

static TypeRegistration<UIBehaviour> registration("UIBehaviour", [](auto& t) { t.template Base<Behaviour>(); });

}  // namespace engine
