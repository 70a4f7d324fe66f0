#include "engine/render/MeshFilter.h"

#include "engine/data/Reflect.h"

namespace engine {

std::shared_ptr<const Mesh> MeshFilter::mesh() const {
  if (mesh_) return mesh_;
  return usePrimitive ? Mesh::Primitive(primitive) : nullptr;
}

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> m) {
  mesh_ = std::move(m);
  mutable_.reset();
}

void MeshFilter::SetMutableMesh(std::shared_ptr<Mesh> m) {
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
});

}  // namespace engine
