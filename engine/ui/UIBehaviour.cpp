#include "engine/ui/UIBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

static TypeRegistration<UIBehaviour> registration("UIBehaviour", [](auto& t) { t.template Base<Behaviour>(); });

}  // namespace engine
