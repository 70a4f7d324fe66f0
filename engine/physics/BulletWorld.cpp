#include "engine/physics/BulletWorld.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

BulletWorld::BulletWorld() {
  filter.owner = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Only what moved gets a new box (the bodies room tells the world which).
  world.setForceUpdateAllAabbs(false);
  world.setGravity(btVector3(0, -9.81f, 0));
  // The solver stops its passes once they no longer change the impulses: a
  // limb at rest, or one barely moving, needs far fewer than the joints' 30.
  world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-7f;
  for (unsigned& m : matrix) m = 0xffffffffu;
}

bool BulletWorld::PairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const {
  if (&a == &b) return false;
  if (!a.collider || !b.collider) return false;  // leaving the world after the step
  if (a.body && a.body == b.body) return false;
  if (a.owner == b.owner) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (!Moving(a) && !Moving(b)) return false;
  if (a.trigger || b.trigger) return true;
  return Dynamic(a) || Dynamic(b);
}

bool BulletWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  auto* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  return a && b && owner->PairAllowed(*a, *b);
}

}  // namespace engine
