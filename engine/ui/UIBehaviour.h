#pragma once
// Base of interface components: told when their rectangle changes size.
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;

class UIBehaviour : public Behaviour {
 public:
  virtual void OnRectTransformDimensionsChange() {}
  // The kinds the interface walk looks for, told without a cast per kind
  // (the walk visits every element for each ray cast).
  virtual Graphic* asGraphic() { return nullptr; }
  virtual Canvas* asCanvas() { return nullptr; }
  virtual CanvasGroup* asCanvasGroup() { return nullptr; }
  // The object's rectangle transform; none when the object has a plain transform.
  RectTransform* rectTransform() const;
};

}  // namespace engine
