#pragma once
// Turns an idle upgrade's level into the game: the walker's speed, how much
// a pile or a machine holds (a machine keeps that many pieces waiting), or
// what a machine pays per piece. The value is
// baseValue + perLevel × the upgrade's current level, applied to the
// matching component on this object whenever the upgrade changes. Stages
// are templates and cannot point at the scene's upgrades, so the upgrade is
// found by id in the idle manager when no reference is set.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/idle/UpgradeController.h"

enum class ArcadeUpgradeStat { Speed = 0, Capacity = 1, Income = 2 };

class ArcadeUpgradeEffect : public engine::Behaviour {
 public:
  engine::Ref<IdleFramework::UpgradeController> upgrade;
  std::string upgradeId;
  ArcadeUpgradeStat stat = ArcadeUpgradeStat::Speed;
  float baseValue = 1;
  float perLevel = 1;

  // The value at the upgrade's current level (baseValue without an upgrade).
  float CurrentValue() const;

  void Start() override;
  void OnDestroy() override;
  void Apply();

 private:
  void OnUpgradeInvalidate(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<IdleFramework::UpgradeController> subscribed_;
};
