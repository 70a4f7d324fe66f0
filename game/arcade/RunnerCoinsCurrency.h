#pragma once
// Makes the arcade's coin currency and the runner's coin balance one purse.
// The runner keeps its coins in the preference store ("coins", through
// CoinManager); the arcade pays with a CurrencyController. Placed beside that
// controller, this takes the stored coins as the balance before the first
// frame and writes every later change of the balance back, so coins won on
// the road are spent on the pads and what is left is there on the next run.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/idle/CurrencyController.h"

class RunnerCoinsCurrency : public engine::Behaviour {
 public:
  // The coin currency; the controller on the same object when not set.
  engine::Ref<IdleFramework::CurrencyController> currency;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCurrencyInvalidate(engine::Object* sender, const engine::EventArgs& args);
  engine::Ref<IdleFramework::CurrencyController> subscribed_;
  bool started_ = false;
};
