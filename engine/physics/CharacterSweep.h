#pragma once
// The character sweep room of the physics world: a character body's
// sweep-and-slide move (see CharacterController), tested against the solid
// colliders where the last sync put them. Included only by the physics sources.
#include "engine/physics/BulletWorld.h"

namespace engine {

class CharacterController;
class PhysicsBodies;

class CharacterSweep {
 public:
  CharacterSweep(BulletWorld& bullet, PhysicsBodies& bodies) : bullet_(bullet), bodies_(bodies) {}

  // Moves the body and its object; returns the CollisionFlags bits.
  int Move(CharacterController& cc, const Vector3& motion);

 private:
  struct Sweep {
    bool hit = false;
    float distance = 0;  // how far the body may go
    Vector3 point, normal;
    PhysicsEntry* entry = nullptr;
  };
  Sweep SweepCapsule(const btConvexShape& shape, const PhysicsEntry& self, const Vector3& from, const Vector3& delta);
  // Pushes the body out of solid colliders it overlaps.
  Vector3 Depenetrate(btCollisionShape& shape, const PhysicsEntry& self, Vector3 pos);

  BulletWorld& bullet_;
  PhysicsBodies& bodies_;
};

}  // namespace engine
