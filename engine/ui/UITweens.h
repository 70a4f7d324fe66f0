#pragma once
// Tween shortcuts for interface components. Each tween targets its
// component, so it stops by itself when the component is destroyed.
#include <memory>

#include "engine/math/Color.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Slider;
class Transform;

class UITweens {
 public:
  // The group's alpha.
  static std::shared_ptr<Tweener<float>> Fade(CanvasGroup& group, float end, float duration);
  static std::shared_ptr<Tweener<float>> FillAmount(Image& image, float end, float duration);
  // Through SetValue, so onValueChanged follows every step.
  static std::shared_ptr<Tweener<float>> Value(Slider& slider, float end, float duration);
  static std::shared_ptr<Tweener<Color>> ColorTo(Graphic& graphic, const Color& end, float duration);
  // Only the alpha of the graphic's colour.
  static std::shared_ptr<Tweener<float>> FadeGraphic(Graphic& graphic, float end, float duration);
};

}  // namespace engine
