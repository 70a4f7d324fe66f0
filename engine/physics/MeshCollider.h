#pragma once
// A triangle mesh collider for roads and ground: the mesh of the object's
// mesh filter unless one is set in code. Solid for rigid bodies that touch
// it; it never moves by simulation (a rigid body on its own object is
// treated as kinematic).
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  ColliderShape shapeKind() const override { return ColliderShape::Mesh; }
  const char* kindName() const override { return "MeshCollider"; }
  Vector3 ClosestPoint(const Vector3& position) const override;
  unsigned long long ShapeKey() const override;

  // The mesh in use: the one set here, else the mesh filter's.
  std::shared_ptr<const Mesh> sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

 protected:
  Bounds LocalBounds() const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
