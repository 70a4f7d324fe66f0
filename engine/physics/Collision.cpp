/*
 * Reaches the other side's body, object and transform through its collider, giving null when the
 * report has no collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* Collision::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* Collision::sceneObject() const { return collider ? &collider->sceneObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
