#pragma once
// Base of what draws a mesh: its shared materials (data assets) and, once
// asked for, its own instances of them, which gameplay may change without
// touching other objects that share the asset.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  std::vector<Ref<Material>> sharedMaterials;
  bool castShadows = true;

  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* m);
  // The first instance (made from the shared materials on first use).
  Material* material();
  // This renderer's instances, one per shared material.
  std::vector<Material*> materials();
  bool hasInstances() const { return !instances_.empty(); }
  // What to draw slot i with: the instance when one exists, else the shared material.
  const Material* MaterialForDrawing(std::size_t i) const;
  std::size_t materialCount() const;

  bool isVisible() const { return isActiveAndEnabled(); }

 private:
  void MakeInstances();
  std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
