/*
 * Chooses which mesh an object shows and adds the described blend shapes to it. A mesh set from
 * code comes before the primitive, and without descriptions it is returned as it is. Otherwise
 * mesh() builds a copy and caches it, since the base may be shared and must not change.
 */
#include "engine/render/MeshFilter.h"

#include "engine/data/Reflect.h"

namespace engine {

std::shared_ptr<const Mesh> MeshFilter::BaseMesh() const {
  if (mesh_) return mesh_;
  return usePrimitive ? Mesh::Primitive(primitive) : nullptr;
}

std::shared_ptr<const Mesh> MeshFilter::mesh() const {
  std::shared_ptr<const Mesh> base = BaseMesh();
  if (!base || blendShapes.empty()) return base;
  // Rebuilds when the base is another object, its version moved or the number of descriptions
  // changed. The weak pointer does not keep an old base alive, and once that base is freed it
  // matches no new one.
  if (!shaped_ || shapedFrom_.lock() != base || shapedVersion_ != base->version || shapedCount_ != blendShapes.size()) {
    auto m = std::make_shared<Mesh>(*base);
    for (const auto& d : blendShapes) m->blendShapes.push_back(d.Build(*base));
    // Puts the copy one version past its base, 2 for a base at 1.
    m->MarkChanged();
    shaped_ = std::move(m);
    shapedFrom_ = base;
    shapedVersion_ = base->version;
    shapedCount_ = blendShapes.size();
  }
  return shaped_;
}

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> m) {
  mesh_ = std::move(m);
  // Otherwise sharedMutableMesh would still return a mesh no longer in use.
  mutable_.reset();
}

void MeshFilter::SetMutableMesh(std::shared_ptr<Mesh> m) {
  // Copied before the move below empties m.
  mutable_ = m;
  mesh_ = std::move(m);
}

static EnumRegistration<PrimitiveType> primitiveEnum("PrimitiveType", {{"Cube", PrimitiveType::Cube},
                                                                       {"Sphere", PrimitiveType::Sphere},
                                                                       {"Cylinder", PrimitiveType::Cylinder},
                                                                       {"Capsule", PrimitiveType::Capsule},
                                                                       {"Plane", PrimitiveType::Plane},
                                                                       {"Quad", PrimitiveType::Quad}});

static TypeRegistration<MeshFilter> registration("MeshFilter", [](auto& t) {
  t.template Base<Component>();
  t.Field("primitive", &MeshFilter::primitive);
  t.Field("usePrimitive", &MeshFilter::usePrimitive);
  t.Field("blendShapes", &MeshFilter::blendShapes);
});

}  // namespace engine
