/*
 * Each shortcut wraps one component value in a getter and a setter and hands them to Tweens::To
 * with the end value and duration. Both lambdas hold a Ref and test it on every call, so a step
 * that finds the component gone reads a default or writes nothing. SetTarget ties the tween to its
 * component before the caller gets it.
 */
#include "engine/ui/UITweens.h"

#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {

std::shared_ptr<Tweener<float>> UITweens::Fade(CanvasGroup& group, float end, float duration) {
  Ref<CanvasGroup> g(&group);
  auto t = Tweens::To<float>([g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, end, duration);
  t->SetTarget(&group);
  return t;
}

std::shared_ptr<Tweener<float>> UITweens::FillAmount(Image& image, float end, float duration) {
  Ref<Image> i(&image);
  auto t = Tweens::To<float>([i] { return i ? i->fillAmount() : 0.0f; }, [i](float v) { if (i) i->SetFillAmount(v); },
                             end, duration);
  t->SetTarget(&image);
  return t;
}

std::shared_ptr<Tweener<float>> UITweens::Value(Slider& slider, float end, float duration) {
  Ref<Slider> s(&slider);
  auto t = Tweens::To<float>([s] { return s ? s->value() : 0.0f; }, [s](float v) { if (s) s->SetValue(v); }, end,
                             duration);
  t->SetTarget(&slider);
  return t;
}

std::shared_ptr<Tweener<Color>> UITweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
  Ref<Graphic> g(&graphic);
  // Writes alpha along with the rest, so this and a FadeGraphic on the same graphic overwrite each
  // other's alpha.
  auto t = Tweens::To<Color>([g] { return g ? g->color : Color(); }, [g](const Color& c) { if (g) g->color = c; }, end,
                             duration);
  t->SetTarget(&graphic);
  return t;
}

std::shared_ptr<Tweener<float>> UITweens::FadeGraphic(Graphic& graphic, float end, float duration) {
  Ref<Graphic> g(&graphic);
  // Touches only color.a, so red, green and blue set elsewhere during the fade survive.
  auto t = Tweens::To<float>([g] { return g ? g->color.a : 0.0f; }, [g](float a) { if (g) g->color.a = a; }, end,
                             duration);
  t->SetTarget(&graphic);
  return t;
}

}  // namespace engine
