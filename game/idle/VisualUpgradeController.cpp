#include "game/idle/VisualUpgradeController.h"

#include "engine/data/Reflect.h"
#include "game/idle/UpgradeController.h"

namespace IdleFramework {

void VisualUpgradeController::SetUpgrade(UpgradeController* value) {
  if (upgrade.get() == value) return;
  StopListening();
  upgrade = value;
  // Only an enabled controller listens; OnEnable picks the upgrade up later,
  // so a disabled one never ends up subscribed twice.
  if (isActiveAndEnabled()) Listen();
}

int VisualUpgradeController::CurrentLevel() const { return upgrade ? upgrade->CurrentLevel() : 0; }

void VisualUpgradeController::OnEnable() { Listen(); }

void VisualUpgradeController::OnDisable() { StopListening(); }

void VisualUpgradeController::UpdateState() {
  if (!upgrade) return;
  VisualController::UpdateState();
}

void VisualUpgradeController::OnUpgrade(engine::Object*, const engine::EventArgs&) { UpdateState(); }

void VisualUpgradeController::Listen() {
  if (!upgrade || listened_) return;
  listened_ = upgrade;
  upgrade->OnUpgrade.Add(this, &VisualUpgradeController::OnUpgrade);
}

void VisualUpgradeController::StopListening() {
  if (listened_) listened_->OnUpgrade.Remove(this, &VisualUpgradeController::OnUpgrade);
  listened_ = nullptr;
}

static engine::TypeRegistration<VisualUpgradeController> registration("VisualUpgradeController", [](auto& t) {
  t.template Base<VisualController>();
  t.Required("upgrade", &VisualUpgradeController::upgrade);
});

}  // namespace IdleFramework
