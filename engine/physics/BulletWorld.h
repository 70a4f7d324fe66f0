#pragma once
// The rigid-body library's world and what every room of the physics world
// shares: the layer matrix, the pair filter and a few small rules about
// entries. Included only by the physics sources.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEntry.h"

namespace engine {

// Contacts closer than this count as touching (surfaces resting on each
// other report tiny positive distances).
constexpr btScalar kTouch = 1e-3f;

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline PhysicsEntry* EntryOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}
// The entry's collider is the shape of a simulated (dynamic) body.
inline bool Dynamic(const PhysicsEntry& e) { return e.primary && e.body && !e.body->kinematic; }
// The entry can move: it belongs to a body or is a character body.
inline bool Moving(const PhysicsEntry& e) { return e.body != nullptr || e.character; }

struct BulletWorld {
  BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix[a] >> b) & 1u;
  }
  // Whether two entries may touch at all: not one object with itself or its
  // own body, layers that collide, at least one side moving, and a trigger
  // or a simulated body among them.
  bool PairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const;

  struct Filter : btOverlapFilterCallback {
    const BulletWorld* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  // The library's default pools (4,096 contact manifolds and as many pair
  // algorithms, several megabytes) are laid out and touched when the world
  // is made, which every level load paid for. A level's busiest moment (a
  // pile of ragdolls) uses a few hundred; past the pools the library takes
  // memory from the heap, so smaller pools only cost a busier level a few
  // allocations.
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  unsigned matrix[32];
};

}  // namespace engine
