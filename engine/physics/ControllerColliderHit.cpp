/*
 * Finds the body, object and transform behind the touched collider; all are null without one, and
 * a static collider has no body.
 */
#include "engine/physics/ControllerColliderHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* ControllerColliderHit::sceneObject() const { return collider ? &collider->sceneObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
