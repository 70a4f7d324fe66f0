#pragma once
// Base of every collision shape on a scene object. A collider takes part in
// the physics world while it is enabled and its object is active; switching
// it off takes it out at once without any exit report.
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;
struct PhysicsEntry;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Character };

class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  virtual ColliderShape shapeKind() const = 0;
  // Short name of the kind for messages ("BoxCollider").
  virtual const char* kindName() const = 0;

  // The rigid body this collider moves with: on its own object or the
  // nearest ancestor (none for a static collider).
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape as it is now.
  Bounds bounds() const;
  // The point of the shape nearest to `position` (the position itself when
  // it is inside). Mesh colliders answer with the nearest point on their surface.
  virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
  // A ray cast against this collider only.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

  // The world pose of the shape's own frame (the object's pose moved by the
  // scaled centre) and the shape's world-scaled dimensions; read by the
  // physics world. Returns false when the pose holds NaN or infinity.
  bool ShapePose(Vector3& position, Quaternion& rotation) const;
  virtual Vector3 centerOffset() const { return Vector3::zero(); }
  // A number that changes whenever the shape's dimensions change, so the
  // world knows to rebuild it.
  virtual unsigned long long ShapeKey() const = 0;
  // The plain fields the shape is made from (centre first, then sizes), as
  // bytes inside this collider: the world compares them every step, which
  // costs no transform math. Empty when the shape depends on more (a mesh);
  // the world then compares ShapeKey every step.
  struct FieldBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
  };
  virtual FieldBytes ShapeFields() const { return {}; }

  PhysicsEntry* entry() const { return entry_; }

 protected:
  // Local bounds of the shape around the shape's frame, scaled.
  virtual Bounds LocalBounds() const = 0;
  // A size or radius that cannot be used: warned once, then the shape uses
  // the repaired value it is given back.
  float Repaired(float value, const char* field, float minimum = 0.0f) const;

 private:
  mutable bool warned_ = false;
  friend class PhysicsWorld;
  friend class PhysicsBodies;
  PhysicsEntry* entry_ = nullptr;
};

}  // namespace engine
