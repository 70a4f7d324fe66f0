/*
 * Drives a slider or a fill image from one stored value, and hides the content while the bar is
 * inactive. Changing the active flag or enabling the component refreshes the display from that
 * value, whereas setting a value writes to the widgets directly, even while hidden.
 */
#include "game/arcade/ProgressBar.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"
#include "game/core/ObjectExtensions.h"

namespace {
constexpr float kTweenSeconds = 0.3f;
}

void ProgressBar::UpdateState(bool instant) {
  if (!active) {
    if (content) ObjectExtensions::ToggleActive(*content, false);
    return;
  }
  // Both the active flag and this overridable check must hold before anything is shown.
  bool shown = ActiveSelf();
  if (content) ObjectExtensions::ToggleActive(*content, shown);
  if (!shown) return;
  if (instant) {
    if (slider) slider->SetValue(value);
    if (fill) fill->SetFillAmount(value);
  } else if (slider) {
    // When tweening, the slider takes precedence and the fill image moves only if there is no
    // slider.
    engine::UITweens::Value(*slider, value, kTweenSeconds);
  } else if (fill) {
    engine::UITweens::FillAmount(*fill, value, kTweenSeconds);
  }
}

void ProgressBar::SetActive(bool v, bool instant) {
  if (active == v) return;
  active = v;
  UpdateState(instant);
}

engine::Promise<> ProgressBar::SetValue(float v, bool instant) {
  engine::Promise<> done;
  bool resolved = true;
  if (instant) {
    if (slider) slider->SetValue(v);
    else if (fill) fill->SetFillAmount(v);
  } else if (slider || fill) {
    tween = slider ? std::static_pointer_cast<engine::Tween>(engine::UITweens::Value(*slider, v, kTweenSeconds))
                   : std::static_pointer_cast<engine::Tween>(engine::UITweens::FillAmount(*fill, v, kTweenSeconds));
    tween->OnComplete([done]() mutable { done.Resolve(); });
    resolved = false;
  }
  // The target is stored at once, not when the tween ends, so Value() and a refresh during the
  // tween already use the new number.
  value = v;
  // With no tween started, nothing else would complete the promise.
  if (resolved) done.Resolve();
  return done;
}

static engine::TypeRegistration<ProgressBar> registration("ProgressBar", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("active", &ProgressBar::active);
  t.Field("content", &ProgressBar::content);
  t.Field("slider", &ProgressBar::slider);
  t.Field("fill", &ProgressBar::fill);
});
