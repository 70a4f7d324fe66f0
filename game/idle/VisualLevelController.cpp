/*
 * Ties the visibility range of VisualController to a level controller. While enabled, it listens
 * to OnLevelUp, and each such event runs UpdateState with the level read afresh.
 */
#include "game/idle/VisualLevelController.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/LevelController.h"

namespace IdleFramework {

VisualLevelController::VisualLevelController()
    : levelListener_(this, &VisualLevelController::level, &LevelController::OnLevelUp, &VisualLevelController::OnLevelUp) {}

void VisualLevelController::SetLevel(LevelController* value) {
  level = value;
  // The listener works from the level field, so the field must hold the new controller before this
  // call.
  levelListener_.Refresh();
}

int VisualLevelController::CurrentLevel() const { return level ? level->CurrentLevel() : 0; }

void VisualLevelController::Awake() {
  if (!level)
    engine::Log::Error("[VisualLevelController] '" + sceneObject().Path() +
                       "' has no level: its objects are left as they are");
  // The base Awake calls the virtual UpdateState, so the override below already applies here and
  // skips the objects if there is no level.
  VisualController::Awake();
}

void VisualLevelController::OnEnable() { levelListener_.Enable(); }

void VisualLevelController::OnDisable() { levelListener_.Disable(); }

void VisualLevelController::UpdateState() {
  // Without this return CurrentLevel would report 0, and a range starting at 0 would switch the
  // objects on.
  if (!level) return;
  VisualController::UpdateState();
}

void VisualLevelController::OnLevelUp(engine::Object*, const engine::EventArgs&) { UpdateState(); }

static engine::TypeRegistration<VisualLevelController> registration("VisualLevelController", [](auto& t) {
  t.template Base<VisualController>();
  t.Required("level", &VisualLevelController::level);
});

}  // namespace IdleFramework
