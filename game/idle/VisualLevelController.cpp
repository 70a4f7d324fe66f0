#include "game/idle/VisualLevelController.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/idle/LevelController.h"

namespace IdleFramework {

void VisualLevelController::SetLevel(LevelController* value) {
  if (level.get() == value) return;
  StopListening();
  level = value;
  if (isActiveAndEnabled()) Listen();
}

int VisualLevelController::CurrentLevel() const { return level ? level->CurrentLevel() : 0; }

void VisualLevelController::Awake() {
  if (!level)
    engine::Log::Error("[VisualLevelController] '" + sceneObject().Path() +
                       "' has no level: its objects are left as they are");
  VisualController::Awake();
}

void VisualLevelController::OnEnable() { Listen(); }

void VisualLevelController::OnDisable() { StopListening(); }

void VisualLevelController::UpdateState() {
  if (!level) return;
  VisualController::UpdateState();
}

void VisualLevelController::OnLevelUp(engine::Object*, const engine::EventArgs&) { UpdateState(); }

void VisualLevelController::Listen() {
  if (!level || listened_) return;
  listened_ = level;
  level->OnLevelUp.Add(this, &VisualLevelController::OnLevelUp);
}

void VisualLevelController::StopListening() {
  if (listened_) listened_->OnLevelUp.Remove(this, &VisualLevelController::OnLevelUp);
  listened_ = nullptr;
}

static engine::TypeRegistration<VisualLevelController> registration("VisualLevelController", [](auto& t) {
  t.template Base<VisualController>();
  t.Required("level", &VisualLevelController::level);
});

}  // namespace IdleFramework
