#pragma once
// A coloured rectangle, a sprite, or a part of one (a filled bar or dial).
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
 public:
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  Sprite* GetSprite() const { return sprite.get(); }
  void SetSprite(Sprite* s) { sprite = s; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  void Paint(UIPainter& painter, const UIPaintContext& context) const override;

 private:
  friend struct ImageFields;
  float fillAmount_ = 1;
};

}  // namespace engine
