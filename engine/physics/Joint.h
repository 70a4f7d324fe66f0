#pragma once
// Joins the rigid body on this object to `connectedBody` (or to a fixed
// point in the world when none) at `anchor`, a point in this object's space.
// The joint's rest is the pose the two objects have when the joint first
// joins the world (a ragdoll's bind pose), and it keeps that rest when its
// bodies are rebuilt (switched kinematic or physical). Joined bodies do not
// collide with each other unless `enableCollision`. Kinematic bodies ignore
// joints; a joint acts once a body is simulated.
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace engine {

class Rigidbody;

class Joint : public Behaviour {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;
  // The joint's main axis in this object's space: the hinge's axis, the
  // cone's twist axis (along the limb).
  Vector3 axis{1, 0, 0};
  bool enableCollision = false;

  void OnEnable() override;
  void OnDisable() override;

  // Made by the physics world: the constraint between `own` and `other`
  // (none: the world) with the frames of the joint in each body's space.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* other,
                                                            const btTransform& ownFrame,
                                                            const btTransform& otherFrame) const = 0;
  // The library's main axis of this kind of constraint (x or z), turned onto `axis`.
  virtual Vector3 libraryAxis() const = 0;

  // The rest frames, object-relative: taken once, when the joint first joins.
  // A joint made with a connected body that is gone since waits (joins
  // nothing) rather than holding on to the world.
  bool hasRest = false;
  bool restConnected = false;
  Vector3 restPositionOwn, restPositionOther;
  Quaternion restRotationOwn = Quaternion::identity(), restRotationOther = Quaternion::identity();
};

}  // namespace engine
