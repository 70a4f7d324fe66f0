/*
 * Gathers the renderers on and below the object and tweens the colours of their materials. Start
 * fills the two lists and plays a first recolour from the component's own colour fields;
 * ChangeColors can then be called again with other colours and walks the same lists. A renderer
 * added below the object after Start is therefore left out unless it is put into a list.
 */
#include "game/core/SkinnedMeshColorChanger.h"

#include "engine/data/Reflect.h"
#include "engine/render/MaterialTweens.h"

namespace {
void Recolour(engine::Renderer& r, const engine::Color& main, const engine::Color& highlight,
              const engine::Color& shadow, const engine::Color& rim, float duration) {
  for (engine::Material* m : r.materials()) {
    engine::MaterialTweens::ColorTo(*m, "_BaseColor", main, duration);
    engine::MaterialTweens::ColorTo(*m, "_HColor", highlight, duration);
    engine::MaterialTweens::ColorTo(*m, "_SColor", shadow, duration);
    engine::MaterialTweens::ColorTo(*m, "_RimColor", rim, duration);
  }
}
}  // namespace

void SkinnedMeshColorChanger::Start() {
  // Emptied first so that each renderer is listed once; a leftover entry would have its materials
  // tweened twice.
  renderers.clear();
  skinnedMeshRenderers.clear();
  for (auto* r : GetComponentsInChildren<engine::MeshRenderer>(true)) renderers.emplace_back(r);
  for (auto* r : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) skinnedMeshRenderers.emplace_back(r);
  ChangeColors(mainColor, highlightColor, shadowColor, rimLightingColor, duration);
}

void SkinnedMeshColorChanger::ChangeColors(const engine::Color& main, const engine::Color& highlight,
                                           const engine::Color& shadow, const engine::Color& rimLighting,
                                           float seconds) {
  // The lists are filled once, so a renderer may be gone by a later call; the test on each Ref
  // skips it.
  for (auto& r : skinnedMeshRenderers)
    if (r) Recolour(*r, main, highlight, shadow, rimLighting, seconds);
  for (auto& r : renderers)
    if (r) Recolour(*r, main, highlight, shadow, rimLighting, seconds);
}

static engine::TypeRegistration<SkinnedMeshColorChanger> registration("SkinnedMeshColorChanger", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("mainColor", &SkinnedMeshColorChanger::mainColor);
  t.Field("highlightColor", &SkinnedMeshColorChanger::highlightColor);
  t.Field("shadowColor", &SkinnedMeshColorChanger::shadowColor);
  t.Field("rimLightingColor", &SkinnedMeshColorChanger::rimLightingColor);
  t.Field("duration", &SkinnedMeshColorChanger::duration);
});
