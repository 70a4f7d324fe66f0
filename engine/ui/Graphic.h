#pragma once
// Base of every drawn interface element: a colour, whether it takes presses,
// and how it paints itself.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class UIPainter;
struct UIPaintContext;

class Graphic : public UIBehaviour {
 public:
  Graphic* asGraphic() override { return this; }
  Color color = Color::white();
  bool raycastTarget = true;

  void SetColor(const Color& c) { color = c; }
  // A multiplier set by the selectable that uses this graphic (pressed,
  // disabled looks); white when none.
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  // The nearest enabled canvas at or above this element.
  Canvas* canvas() const;

  // Whether the screen point lies on this element.
  bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
  virtual void Paint(UIPainter& painter, const UIPaintContext& context) const {}
  // The colour to paint with: colour × tint × the groups' opacity.
  Color PaintColor(float groupAlpha) const;

  // Asks the layout to be worked out again at the next pass.
  void SetLayoutDirty();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
