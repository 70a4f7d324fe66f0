#pragma once
// A contact report between two solid (non-trigger) colliders, as seen from
// one side: `collider` is the other side's collider.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points from the other collider toward this side
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  Collider* collider = nullptr;
  Vector3 relativeVelocity;
  Vector3 impulse;
  std::vector<ContactPoint> contacts;

  Rigidbody* rigidbody() const;
  SceneObject* sceneObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int i) const { return contacts.at(i); }
};

}  // namespace engine
