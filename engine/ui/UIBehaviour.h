#pragma once
// Base of interface components: told when their rectangle changes size.
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
 public:
  virtual void OnRectTransformDimensionsChange() {}
  // The object's rectangle transform; none when the object has a plain transform.
  RectTransform* rectTransform() const;
};

}  // namespace engine
