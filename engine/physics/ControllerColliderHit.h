#pragma once
// Reported to the components of a character body's object for each collider
// the body touched while being moved.
#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class ControllerColliderHit {
 public:
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0;

  Rigidbody* rigidbody() const;
  SceneObject* sceneObject() const;
  Transform* transform() const;
};

}  // namespace engine
