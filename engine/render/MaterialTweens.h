#pragma once
// Tween shortcuts for materials: a named colour or float property. The tween
// targets the material, so it stops once the material is gone (an
// instance goes with its renderer).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Material;

class MaterialTweens {
 public:
  static std::shared_ptr<Tweener<Color>> ColorTo(Material& material, const std::string& property, const Color& end,
                                                 float duration);
  static std::shared_ptr<Tweener<float>> FloatTo(Material& material, const std::string& property, float end,
                                                 float duration);
};

}  // namespace engine
