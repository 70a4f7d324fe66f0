/*
 * Ties the visibility range of VisualController to an upgrade's effective level. While enabled, it
 * listens to OnUpgrade and re-applies the range on each such event; the inherited Awake and Start
 * apply it as well.
 */
#include "game/idle/VisualUpgradeController.h"

#include "engine/data/Reflect.h"
#include "game/idle/UpgradeController.h"

namespace IdleFramework {

VisualUpgradeController::VisualUpgradeController()
    : upgradeListener_(this, &VisualUpgradeController::upgrade, &UpgradeController::OnUpgrade,
                       &VisualUpgradeController::OnUpgrade) {}

void VisualUpgradeController::SetUpgrade(UpgradeController* value) {
  upgrade = value;
  upgradeListener_.Refresh();
}

int VisualUpgradeController::CurrentLevel() const { return upgrade ? upgrade->CurrentLevel() : 0; }

void VisualUpgradeController::OnEnable() { upgradeListener_.Enable(); }

void VisualUpgradeController::OnDisable() { upgradeListener_.Disable(); }

// Leaves the objects untouched when there is no upgrade; the fallback level of 0 would otherwise
// be compared with the range as if it were real.
void VisualUpgradeController::UpdateState() {
  if (!upgrade) return;
  VisualController::UpdateState();
}

void VisualUpgradeController::OnUpgrade(engine::Object*, const engine::EventArgs&) { UpdateState(); }

static engine::TypeRegistration<VisualUpgradeController> registration("VisualUpgradeController", [](auto& t) {
  t.template Base<VisualController>();
  t.Required("upgrade", &VisualUpgradeController::upgrade);
});

}  // namespace IdleFramework
