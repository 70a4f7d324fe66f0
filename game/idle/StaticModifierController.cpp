#include "game/idle/StaticModifierController.h"

#include "engine/data/Reflect.h"
#include "game/idle/ModifierFormula.h"

namespace IdleFramework {

float StaticModifierController::Apply(float value) const { return ModifierFormula::Apply(type, modifier, value); }

static engine::TypeRegistration<StaticModifierController> registration("StaticModifierController", [](auto& t) {
  t.template Base<ModifierController>();
  t.Field("modifier", &StaticModifierController::modifier);
  // "type" names the component in content files, so the field goes by this name there.
  t.Field("modifierType", &StaticModifierController::type);
});

}  // namespace IdleFramework
