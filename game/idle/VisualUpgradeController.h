#pragma once
// Shows scene objects while an upgrade's effective level lies in the range,
// re-checked on every level bought.
#include "engine/events/Event.h"
#include "engine/events/FieldListener.h"
#include "engine/scene/Ref.h"
#include "game/idle/VisualController.h"

namespace IdleFramework {

class UpgradeController;

class VisualUpgradeController : public VisualController {
 public:
  engine::Ref<UpgradeController> upgrade;

  VisualUpgradeController();

  UpgradeController* Upgrade() const { return upgrade.get(); }
  // Listens to the new upgrade from now on; the objects follow at its next
  // level bought or the next UpdateState().
  void SetUpgrade(UpgradeController* value);

  int CurrentLevel() const override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateState() override;

 private:
  void OnUpgrade(engine::Object* sender, const engine::EventArgs& args);
  // Only an enabled controller listens to its upgrade.
  engine::FieldListener<UpgradeController> upgradeListener_;
};

}  // namespace IdleFramework
