/*
 * Start settles which upgrade to follow, subscribes to its invalidation and applies once; from
 * then on an invalidation runs Apply again. Apply recomputes the value from scratch through
 * CurrentValue and overwrites the old setting, so repeated calls do not add up. OnDestroy ends the
 * subscription.
 */
#include "game/arcade/ArcadeUpgradeEffect.h"

#include <cmath>

#include "engine/reflect/EnumInfo.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/arcade/GeneratorMachineController.h"
#include "game/arcade/ResourceStackController.h"
#include "game/characters/AICharacterController.h"
#include "game/idle/IdleManager.h"

float ArcadeUpgradeEffect::CurrentValue() const {
  const int level = upgrade ? upgrade->CurrentLevel() : 0;
  // With baseValue 2 and perLevel 0.5, level 3 gives 3.5; without an upgrade the level counts as 0
  // and the result is 2.
  return baseValue + perLevel * static_cast<float>(level);
}

void ArcadeUpgradeEffect::Start() {
  // Before the first frame the idle manager has its upgrades and their saved levels.
  if (!upgrade && !upgradeId.empty()) {
    IdleFramework::UpgradeController* found = nullptr;
    if (auto* idle = IdleFramework::IdleManager::Instance(); idle && idle->TryGetUpgrade(upgradeId, found)) {
      upgrade = found;
    } else {
      engine::Log::Warning("[ArcadeUpgradeEffect] '" + sceneObject().Path() + "': no upgrade \"" + upgradeId +
                           "\" in the idle manager; the base value stays");
    }
  }
  if (upgrade) {
    // Kept apart from the public field, so OnDestroy unsubscribes from this same upgrade even if
    // the field is reassigned later.
    subscribed_ = upgrade;
    subscribed_->OnInvalidate.Add(this, &ArcadeUpgradeEffect::OnUpgradeInvalidate);
  }
  // Runs without an upgrade too, so that the base value still reaches the component.
  Apply();
}

void ArcadeUpgradeEffect::OnDestroy() {
  if (subscribed_) subscribed_->OnInvalidate.Remove(this, &ArcadeUpgradeEffect::OnUpgradeInvalidate);
  subscribed_ = nullptr;
}

void ArcadeUpgradeEffect::OnUpgradeInvalidate(engine::Object*, const engine::EventArgs&) { Apply(); }

void ArcadeUpgradeEffect::Apply() {
  const float value = CurrentValue();
  // An infinite or NaN value leaves the last setting in place; lround below would have no
  // meaningful integer for it.
  if (!std::isfinite(value)) return;
  switch (stat) {
    case ArcadeUpgradeStat::Speed:
      if (auto* character = GetComponent<AICharacterController>()) character->SetSpeed(value);
      break;
    case ArcadeUpgradeStat::Capacity: {
      // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3, where a bare
      // cast would give 2.
      const int count = static_cast<int>(std::lround(value));
      // Stack and machine are looked up independently, so an object carrying both gets the same
      // count in each.
      if (auto* stack = GetComponent<ResourceStackController>()) stack->SetSize(count);
      if (auto* machine = GetComponent<GeneratorMachineController>()) machine->maxWaiting = count;
      break;
    }
    case ArcadeUpgradeStat::Income:
      if (auto* machine = GetComponent<GeneratorMachineController>()) machine->amount.value = value;
      break;
  }
}

static engine::EnumRegistration<ArcadeUpgradeStat> statEnum("ArcadeUpgradeStat",
                                                            {{"Speed", ArcadeUpgradeStat::Speed},
                                                             {"Capacity", ArcadeUpgradeStat::Capacity},
                                                             {"Income", ArcadeUpgradeStat::Income}});

static engine::TypeRegistration<ArcadeUpgradeEffect> registration("ArcadeUpgradeEffect", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("upgrade", &ArcadeUpgradeEffect::upgrade);
  t.Field("upgradeId", &ArcadeUpgradeEffect::upgradeId);
  t.Field("stat", &ArcadeUpgradeEffect::stat);
  t.Field("baseValue", &ArcadeUpgradeEffect::baseValue);
  t.Field("perLevel", &ArcadeUpgradeEffect::perLevel);
});
