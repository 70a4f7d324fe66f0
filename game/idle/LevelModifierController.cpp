#include "game/idle/LevelModifierController.h"

#include "engine/data/Reflect.h"
#include "game/idle/LevelController.h"

namespace IdleFramework {

LevelModifierController::LevelModifierController()
    : levelListener_(this, &LevelModifierController::level, &LevelController::OnInvalidate,
                     &LevelModifierController::OnLevelInvalidate) {}

void LevelModifierController::Awake() { levelListener_.Enable(); }

void LevelModifierController::OnDestroy() { levelListener_.Disable(); }

void LevelModifierController::OnLevelInvalidate(engine::Object*, const engine::EventArgs&) { Validate(); }

void LevelModifierController::Validate() {
  // Nothing constrains a level modifier, so it applies like an unconstrained
  // upgrade modifier; left locked it would hand every value back unchanged.
  Refresh(true, level ? level->CurrentLevel() : 1);
}

static engine::TypeRegistration<LevelModifierController> registration("LevelModifierController", [](auto& t) {
  t.template Base<ModifierController>();
  t.Required("level", &LevelModifierController::level);
  // "type" names the component in content files, so the field goes by this name there.
  t.Field("modifierType", &LevelModifierController::type);
  t.Field("baseModifier", &LevelModifierController::baseModifier);
  t.Field("increaseMethod", &LevelModifierController::increaseMethod);
  t.Field("modifierIncrease", &LevelModifierController::modifierIncrease);
  t.Field("maxModifier", &LevelModifierController::maxModifier);
  t.Field("minModifier", &LevelModifierController::minModifier);
});

}  // namespace IdleFramework
