/*
 * Draws a currency's icon and balance, following the asset's OnInvalidate while the view is
 * enabled. Both enabling and a change lead to UpdateState, which picks the sprite and decides
 * between showing the number at once and pulsing the icon first.
 */
#include "game/idle/CurrencyView.h"

#include <cmath>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Sprite.h"
#include "game/idle/Extensions.h"

namespace IdleFramework {

CurrencyView::CurrencyView()
    : currencyListener_(this, &CurrencyView::currency, &CurrencyData::OnInvalidate, &CurrencyView::OnCurrencyInvalidate) {}

void CurrencyView::Start() { UpdateValues(); }

void CurrencyView::OnEnable() {
  currencyListener_.Enable();
  UpdateState();
}

void CurrencyView::OnDisable() { currencyListener_.Disable(); }

void CurrencyView::OnCurrencyInvalidate(engine::Object*, const engine::EventArgs&) { UpdateState(); }

void CurrencyView::UpdateState() {
  if (!currency) return;
  // The asset names its picture; a name that is no sprite leaves the icon as designed.
  if (icon && !currency->icon.empty()) {
    engine::LoadErrors ignored;
    if (auto* sprite = engine::AssetDatabase::Get().Load<engine::Sprite>(currency->icon, &ignored))
      icon->SetSprite(sprite);
  }
  // From 0 to 5 the number appears at once and init is set; from 5 to 8 the icon pulses. Enabling
  // the view again later also pulses, even with an unchanged balance.
  if (init) {
    if (!icon) {
      UpdateValues();
      return;
    }
    engine::Transform& t = icon->transform();
    // The view or the icon may be destroyed while the tween runs, so the callback holds references
    // and checks them.
    engine::Ref<CurrencyView> self(this);
    engine::Ref<engine::Transform> target(&t);
    engine::TransformTweens::Scale(t, 1.3f, 0.15f)->OnComplete([self, target] {
      if (!self || !target) return;
      // The balance is read at the peak of the pulse, so a change made during the growth is
      // already included.
      self->UpdateValues();
      engine::TransformTweens::Scale(*target, 1.0f, 0.15f);
    });
  } else if (currency->Amount() > 0) {
    init = true;
    UpdateValues();
  }
}

void CurrencyView::UpdateValues() {
  if (!currency || !label) return;
  // Halves go to the even neighbour (2.5 shows 2), as the balance rounding does.
  label->SetText(Extensions::FormatCoins(std::nearbyint(currency->Amount())));
}

static engine::TypeRegistration<CurrencyView> registration("CurrencyView", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("currency", &CurrencyView::currency);
  t.Field("icon", &CurrencyView::icon);
  t.Field("label", &CurrencyView::label);
});

}  // namespace IdleFramework
