#pragma once
// A dark edge around the text on the same object, so that a label reads on
// sky, buildings and road alike: the text is drawn again in `effectColor`,
// shifted by `effectDistance` pixels around, underneath the text itself.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Outline : public Behaviour {
 public:
  Color effectColor = Color(0, 0, 0, 0.5f);
  Vector2 effectDistance{1, -1};
};

}  // namespace engine
