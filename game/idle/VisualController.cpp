/*
 * Switches a list of scene objects on or off by comparing CurrentLevel, which derived classes
 * override, with an inclusive range. The range is corrected on creation before its first use.
 */
#include "game/idle/VisualController.h"

#include "engine/data/Reflect.h"

namespace IdleFramework {

void VisualController::Awake() {
  OnValidate();
  UpdateState();
}

// By now the save manager has delivered the saved levels.
void VisualController::Start() { UpdateState(); }

void VisualController::UpdateState() {
  int l = CurrentLevel();
  bool visible = l >= minLevel && (maxLevel < 0 || l <= maxLevel);
  for (const auto& obj : sceneObjects)
    if (obj) obj->SetActive(visible);
}

void VisualController::OnValidate() {
  // The lower bound is corrected first because the upper one is measured against it: 3 to 1
  // becomes 3 to 3. Only -1 means unlimited, so 0 to -5 becomes 0 to 0.
  if (minLevel < 0) minLevel = 0;
  if (maxLevel != -1 && maxLevel < minLevel) maxLevel = minLevel;
}

static engine::TypeRegistration<VisualController> registration("VisualController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("minLevel", &VisualController::minLevel);
  t.Field("maxLevel", &VisualController::maxLevel);
  t.Field("sceneObjects", &VisualController::sceneObjects);
  t.Method("UpdateState", &VisualController::UpdateState);
});

}  // namespace IdleFramework
