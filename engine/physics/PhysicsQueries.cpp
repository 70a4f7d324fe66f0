/*
 * Answers ray casts and overlap tests by handing Bullet's collision world a callback that filters
 * objects and collects what it touches. One QueryFilter value goes into each callback and decides
 * by layer, trigger setting and, for rays, a single wanted collider. The two overlap methods check
 * their input, make a temporary shape and share Overlap, which returns colliders in registration
 * order. Raycast gathers each hit along the ray and sorts by distance before it fills its outputs.
 * Poses are read as they stand in the library's world; nothing here carries moved transforms in
 * first.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Longest ray handed to the library. An infinite maxDistance passes the input check and is cut to
// this, because an end point at infinity would make the ray's arithmetic meaningless.
constexpr float kMaxRay = 1e6f;

// Refuses objects without an entry and entries whose collider has left, so code that runs after
// Accept may use the collider without a null check. The mask has one bit per layer: mask 5 (bits 0
// and 2) lets layer 2 through, as 5 >> 2 is 1, and refuses layer 1, as 5 >> 1 is 2, whose lowest
// bit is 0.
struct QueryFilter {
  int mask;
  bool triggers;
  const Collider* only = nullptr;
  bool Accept(const btCollisionObject* o) const {
    PhysicsEntry* e = EntryOf(o);
    if (!e || !e->collider) return false;
    if (only && e->collider != only) return false;
    // The layer as it is now: one changed since the last step counts at once.
    if (!((mask >> e->owner->layer()) & 1)) return false;
    if (e->trigger && !triggers) return false;
    return true;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter f;
  std::unordered_set<PhysicsEntry*> found;
  // Replaces the library's own group and mask test, so the layer collision matrix has no say in
  // queries.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return f.Accept(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // The library also reports points where the shapes are only near each other, with a positive
    // distance; beyond kTouch they do not count as an overlap.
    if (cp.getDistance() > kTouch) return 0;
    const btCollisionObject* o = w1->getCollisionObject();
    // The probe may come as either side of the pair. It has no entry, so when the second object is
    // not acceptable the first is tried. A pair can report several points; the set keeps one entry
    // for them.
    if (!EntryOf(o) || !f.Accept(o)) o = w0->getCollisionObject();
    if (EntryOf(o) && f.Accept(o)) found.insert(EntryOf(o));
    return 0;
  }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  QueryFilter f;
  struct Hit {
    btScalar fraction;
    btVector3 normal;
    PhysicsEntry* entry;
  };
  std::vector<Hit> hits;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return f.Accept(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Triangle meshes may give the normal in their own frame; it is turned by the object's
    // rotation so that each stored normal is in world space.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_hitFraction, n.normalized(), EntryOf(r.m_collisionObject)});
    m_collisionObject = r.m_collisionObject;
    // The fraction is never lowered from its starting 1, so a near hit does not cut the ray short
    // for those behind it.
    return m_closestHitFraction;  // keep collecting every hit
  }
};

int Overlap(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, QueryFilter f,
            std::span<Collider*> results, std::vector<Collider*>* all) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb;
  cb.f = f;
  world.contactTest(&probe, cb);
  // In registration order, whatever order the library found them in.
  std::vector<PhysicsEntry*> list(cb.found.begin(), cb.found.end());
  std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
  int n = 0;
  for (PhysicsEntry* e : list) {
    if (all) all->push_back(e->collider);
    if (n < static_cast<int>(results.size())) results[n++] = e->collider;
  }
  // With `all` the count is everything found; without it, only what fitted in `results`. Five
  // found with room for three gives 5 in the first case and 3 in the second.
  return all ? static_cast<int>(list.size()) : n;
}

}  // namespace

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all,
                             const Collider* only) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Warning("Physics: ray cast with a position or direction that is not a number; nothing hit");
    return false;
  }
  Vector3 dir = direction.normalized();
  // A unit vector has squared length 1, so less than 0.5 means the direction was too short to
  // normalize.
  if (dir.sqrMagnitude() < 0.5f || maxDistance <= 0) return false;
  // The library's hit fractions are shares of this length, not of maxDistance: fraction 0.3 on a
  // 50 unit ray is a hit at distance 15.
  float len = std::min(maxDistance, kMaxRay);
  RayCallback cb;
  cb.f = {layerMask, Triggers(triggers), only};
  bullet_.world.rayTest(Bt(origin), Bt(origin + dir * len), cb);
  std::vector<RaycastHit> hits;
  for (auto& h : cb.hits) {
    if (!h.entry) continue;
    Collider* c = h.entry->collider;
    // A ray that starts inside a solid shape does not hit that shape.
    if (c->shapeKind() != ColliderShape::Mesh && (c->ClosestPoint(origin) - origin).sqrMagnitude() < 1e-10f) continue;
    RaycastHit hit;
    hit.distance = static_cast<float>(h.fraction) * len;
    hit.point = origin + dir * hit.distance;
    hit.normal = Ev(h.normal);
    hit.collider = c;
    hits.push_back(hit);
  }
  // Both outputs rest on this order: the front is the nearest hit, and the loop below keeps the
  // first hit of each collider. A mesh crossed at 4 and 7 is listed once, at 4.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (all) {
    // One entry per collider: the nearest.
    std::unordered_set<Collider*> seen;
    for (auto& h : hits)
      if (seen.insert(h.collider).second) all->push_back(h);
  }
  // On a miss `nearest` is left as the caller had it.
  if (hits.empty()) return false;
  if (nearest) *nearest = hits.front();
  return true;
}

int PhysicsQueries::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                  QueryTriggerInteraction triggers, std::span<Collider*> results,
                                  std::vector<Collider*>* all) {
  if (!Finite(position) || !std::isfinite(radius)) {
    Log::Warning("Physics: overlap sphere with a position or radius that is not a number; nothing found");
    return 0;
  }
  if (radius < 0) {
    Log::Warning("Physics: overlap sphere with a negative radius " + std::to_string(radius) + "; using its size");
    radius = -radius;
  }
  // A zero radius still tests as a tiny ball instead of a shape without size.
  btSphereShape shape(std::max(radius, 1e-4f));
  return Overlap(bullet_.world, shape, btTransform(btQuaternion::getIdentity(), Bt(position)),
                 QueryFilter{layerMask, Triggers(triggers)}, results, all);
}

int PhysicsQueries::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                               int layerMask, QueryTriggerInteraction triggers, std::span<Collider*> results,
                               std::vector<Collider*>* all) {
  if (!Finite(center) || !Finite(halfExtents) || !Finite(orientation)) {
    Log::Warning("Physics: overlap box with a value that is not a number; nothing found");
    return 0;
  }
  Vector3 h(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  if (h.x != halfExtents.x || h.y != halfExtents.y || h.z != halfExtents.z)
    Log::Warning("Physics: overlap box with negative half extents; using their sizes");
  // Each axis has its own lower limit, so a box flat along one axis keeps its other two sizes.
  btBoxShape shape(btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
  return Overlap(bullet_.world, shape, Pose(center, orientation.normalized()), QueryFilter{layerMask, Triggers(triggers)},
                 results, all);
}

}  // namespace engine
