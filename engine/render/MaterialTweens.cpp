/*
 * Hands the tween engine a getter and a setter for one named material property. Both go through a
 * Ref that they test first, so a tween that outlives its material reads a default value and writes
 * nothing.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace engine {

std::shared_ptr<Tweener<Color>> MaterialTweens::ColorTo(Material& material, const std::string& property,
                                                        const Color& end, float duration) {
  Ref<Material> m(&material);
  // The lambdas keep their own copy of the name, so the caller's string may be a temporary.
  auto t = Tweens::To<Color>([m, property] { return m ? m->GetColor(property) : Color(); },
                             [m, property](const Color& c) { if (m) m->SetColor(property, c); }, end, duration);
  t->SetTarget(&material);
  return t;
}

std::shared_ptr<Tweener<float>> MaterialTweens::FloatTo(Material& material, const std::string& property, float end,
                                                        float duration) {
  Ref<Material> m(&material);
  auto t = Tweens::To<float>([m, property] { return m ? m->GetFloat(property) : 0.0f; },
                             [m, property](float v) { if (m) m->SetFloat(property, v); }, end, duration);
  t->SetTarget(&material);
  return t;
}

}  // namespace engine
