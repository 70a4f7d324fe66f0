#pragma once
// One row of the upgrade board: the upgrade's title and level, the price of
// its next level in the short number form, and a button that buys it. The
// button is pressable only while the player can pay and the upgrade can
// still level up; at the cap the price reads "MAX".
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/UpgradeController.h"

class UpgradeBoardRow : public engine::Behaviour {
 public:
  engine::Ref<IdleFramework::UpgradeController> upgrade;
  engine::Ref<engine::Text> titleLabel;
  engine::Ref<engine::Text> levelLabel;
  engine::Ref<engine::Text> priceLabel;
  engine::Ref<engine::Button> buyButton;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Buy();
  void UpdateState();

 private:
  void OnChange(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<IdleFramework::UpgradeController> subscribedUpgrade_;
  engine::Ref<IdleFramework::CurrencyData> subscribedCurrency_;
};
