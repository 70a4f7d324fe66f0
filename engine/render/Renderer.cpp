/*
 * Keeps two layers of materials for a renderer: the shared assets and its own instances. The first
 * call to material() or materials() fills the instances for all slots at once, and from then on a
 * slot is drawn with its instance. The const methods create nothing, so merely drawing leaves a
 * renderer on its shared assets.
 */
#include "engine/render/Renderer.h"

#include "engine/data/Reflect.h"

namespace engine {

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }

void Renderer::SetSharedMaterial(Material* m) {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back(m);
  else sharedMaterials[0] = m;
  // Old instances would hide the new material in MaterialForDrawing. Pointers that material() or
  // materials() gave out earlier dangle after this.
  instances_.clear();
}

void Renderer::MakeInstances() {
  if (!instances_.empty()) return;
  // A renderer with no material still gets one to colour.
  if (sharedMaterials.empty()) {
    instances_.push_back(std::make_unique<Material>());
    return;
  }
  // An empty slot gets a default material, so instance i stays in step with shared slot i.
  for (auto& s : sharedMaterials) instances_.push_back(s ? s->Instantiate() : std::make_unique<Material>());
}

Material* Renderer::material() {
  MakeInstances();
  return instances_.front().get();
}

std::vector<Material*> Renderer::materials() {
  MakeInstances();
  std::vector<Material*> out;
  for (auto& m : instances_) out.push_back(m.get());
  return out;
}

std::size_t Renderer::materialCount() const {
  return instances_.empty() ? sharedMaterials.size() : instances_.size();
}

const Material* Renderer::MaterialForDrawing(std::size_t i) const {
  if (i < instances_.size()) return instances_[i].get();
  if (i < sharedMaterials.size()) return sharedMaterials[i].get();
  return nullptr;
}

static TypeRegistration<Renderer> registration("Renderer", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("sharedMaterials", &Renderer::sharedMaterials);
  t.Field("castShadows", &Renderer::castShadows);
});

}  // namespace engine
