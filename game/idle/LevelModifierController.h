#pragma once
// A modifier that follows a level controller's level: the experience a level
// needs, station values.
#include "engine/events/FieldListener.h"
#include "engine/scene/Ref.h"
#include "game/idle/LeveledModifierController.h"

namespace IdleFramework {

class LevelController;

class LevelModifierController : public LeveledModifierController {
 public:
  engine::Ref<LevelController> level;

  LevelModifierController();

  std::string EntityType() const override { return "LevelModifier"; }

  void Awake() override;
  void OnDestroy() override;
  void Validate() override;

 private:
  void OnLevelInvalidate(engine::Object* sender, const engine::EventArgs& args);
  // Listens from Awake to OnDestroy, enabled or not.
  engine::FieldListener<LevelController> levelListener_;
};

}  // namespace IdleFramework
