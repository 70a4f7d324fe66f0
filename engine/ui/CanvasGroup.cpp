/*
 * Registers the group's fields and SetAlpha by name; the class only stores the values, so their
 * effect comes from whatever reads them.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/Reflect.h"

namespace engine {

static TypeRegistration<CanvasGroup> registration("CanvasGroup", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  t.Method("SetAlpha", &CanvasGroup::SetAlpha);
});

}  // namespace engine
