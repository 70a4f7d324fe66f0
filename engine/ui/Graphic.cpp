/*
 * Gives drawn elements their shared behaviour: hit testing against their rectangle, the final
 * paint colour, and a layout request when they are enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Canvas* Graphic::canvas() const { return Canvas::Enclosing(sceneObject()); }

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

Color Graphic::PaintColor(float groupAlpha) const {
  Color c = color * tint_;
  // Group opacity touches alpha alone: with a white tint, alpha 0.8 in a group at 0.5 paints at
  // 0.4, its red, green and blue unchanged.
  c.a *= groupAlpha;
  return c;
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

static TypeRegistration<Graphic> registration("Graphic", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
});

}  // namespace engine
