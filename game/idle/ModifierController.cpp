/*
 * Registers the abstract modifier with reflection, as the base that concrete modifier types name.
 */
#include "game/idle/ModifierController.h"

#include "engine/data/Reflect.h"

namespace IdleFramework {

static engine::TypeRegistration<ModifierController> registration("ModifierController", [](auto& t) {
  t.template Base<IdleEntityController>();
});

}  // namespace IdleFramework
