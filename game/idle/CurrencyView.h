#pragma once
// Shows one currency's icon and balance. The first positive balance appears
// at once; every later change pulses the icon and then shows the new value.
#include "engine/events/Event.h"
#include "engine/events/FieldListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/idle/CurrencyData.h"

namespace IdleFramework {

class CurrencyView : public engine::Behaviour {
 public:
  engine::Ref<CurrencyData> currency;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> label;
  // The balance has been shown once since it became positive.
  bool init = false;

  CurrencyView();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCurrencyInvalidate(engine::Object* sender, const engine::EventArgs& args);
  void UpdateState();
  void UpdateValues();
  // Only an enabled view listens to its currency.
  engine::FieldListener<CurrencyData> currencyListener_;
};

}  // namespace IdleFramework
