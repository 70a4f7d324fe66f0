#pragma once
// Shows scene objects while a level controller's level lies in the range,
// re-checked on every level change.
#include "engine/events/Event.h"
#include "engine/events/FieldListener.h"
#include "engine/scene/Ref.h"
#include "game/idle/VisualController.h"

namespace IdleFramework {

class LevelController;

class VisualLevelController : public VisualController {
 public:
  engine::Ref<LevelController> level;

  VisualLevelController();

  LevelController* Level() const { return level.get(); }
  // Listens to the new level controller from now on; the objects follow at
  // its next level change or the next UpdateState().
  void SetLevel(LevelController* value);

  int CurrentLevel() const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateState() override;

 private:
  void OnLevelUp(engine::Object* sender, const engine::EventArgs& args);
  // Only an enabled controller listens to its level controller.
  engine::FieldListener<LevelController> levelListener_;
};

}  // namespace IdleFramework
