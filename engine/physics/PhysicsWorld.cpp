#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/data/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Contacts closer than this count as touching (surfaces resting on each
// other report tiny positive distances).
constexpr btScalar kTouch = 1e-3f;
// How far the character body keeps from what it slides along.
constexpr float kCharacterGap = 0.01f;
constexpr float kMaxRay = 1e6f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Exact comparison: any change at all is carried into the simulation.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

PhysicsEntry* EntryOf(const btCollisionObject* o) { return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr; }

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

bool Dynamic(const PhysicsEntry& e) { return e.primary && e.body && !e.body->kinematic; }
bool Moving(const PhysicsEntry& e) { return e.body != nullptr || e.character; }

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (static_cast<std::uint64_t>(a) << 32) | b : (static_cast<std::uint64_t>(b) << 32) | a;
}

// The objects told about a contact of collider c: its own, and its rigid
// body's when that sits on an ancestor.
void Receivers(Collider& c, std::vector<SceneObject*>& out) {
  out.clear();
  out.push_back(&c.sceneObject());
  PhysicsEntry* e = c.entry();
  if (e && e->body && e->body->rb && &e->body->rb->sceneObject() != &c.sceneObject())
    out.push_back(&e->body->rb->sceneObject());
}

template <class Fn>
void ForComponents(SceneObject& obj, Fn&& fn) {
  std::vector<Ref<Component>> list;
  for (auto& c : obj.components()) list.emplace_back(c.get());
  for (auto& r : list)
    if (Component* c = r.get()) fn(*c);
}

}  // namespace

struct PhysicsWorld::Impl {
  struct Filter : btOverlapFilterCallback {
    Impl* impl;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
      auto* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
      return a && b && impl->PairAllowed(*a, *b);
    }
  };

  struct Pair {
    Ref<Collider> a, b;  // a has the lower id
    bool trigger = false;
    const btPersistentManifold* manifold = nullptr;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  unsigned matrix[32];
  std::unordered_map<const Collider*, std::unique_ptr<PhysicsEntry>> entries;
  std::unordered_map<const Rigidbody*, std::unique_ptr<PhysicsBody>> bodies;
  std::uint32_t nextId = 1;
  std::unordered_map<std::uint64_t, Pair> pairs;  // overlapping at the last step
  std::vector<std::uint64_t> scratchKeys;
  bool stepping = false;
  JointSet joints{world};

  Impl() {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    for (unsigned& m : matrix) m = 0xffffffffu;
  }

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix[a] >> b) & 1u;
  }

  bool PairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const {
    if (&a == &b) return false;
    if (a.body && a.body == b.body) return false;
    if (&a.collider->sceneObject() == &b.collider->sceneObject()) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (!Moving(a) && !Moving(b)) return false;
    if (a.trigger || b.trigger) return true;
    return Dynamic(a) || Dynamic(b);
  }

  // ------------------------------------------------------------ shapes

  std::unique_ptr<btCollisionShape> MakeShape(PhysicsEntry& e) {
    Collider& c = *e.collider;
    switch (c.shapeKind()) {
      case ColliderShape::Box: {
        Vector3 h = static_cast<BoxCollider&>(c).worldHalfExtents();
        return std::make_unique<btBoxShape>(btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
      }
      case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(static_cast<SphereCollider&>(c).worldRadius(), 1e-4f));
      case ColliderShape::Capsule: {
        auto& cap = static_cast<CapsuleCollider&>(c);
        float r = std::max(cap.worldRadius(), 1e-4f), len = cap.worldSegmentLength();
        switch (cap.direction) {
          case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, len);
          case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, len);
          default: return std::make_unique<btCapsuleShape>(r, len);
        }
      }
      case ColliderShape::Character: {
        auto& cc = static_cast<CharacterController&>(c);
        float r = std::max(cc.worldRadius(), 1e-4f);
        return std::make_unique<btCapsuleShape>(r, std::max(cc.worldHeight() - 2 * r, 0.0f));
      }
      case ColliderShape::Mesh: {
        auto& mc = static_cast<MeshCollider&>(c);
        auto mesh = mc.sharedMesh();
        if (!mesh || mesh->triangles.size() < 3 || mesh->vertices.empty()) return nullptr;
        e.meshVertices.clear();
        e.meshIndices.clear();
        for (const Vector3& v : mesh->vertices) e.meshVertices.insert(e.meshVertices.end(), {v.x, v.y, v.z});
        int nv = static_cast<int>(mesh->vertices.size());
        for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
          int i0 = mesh->triangles[i], i1 = mesh->triangles[i + 1], i2 = mesh->triangles[i + 2];
          if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= nv || i1 >= nv || i2 >= nv) continue;
          e.meshIndices.insert(e.meshIndices.end(), {i0, i1, i2});
        }
        if (e.meshIndices.empty()) return nullptr;
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), 3 * static_cast<int>(sizeof(int)), nv,
            e.meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
        auto inner = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
        inner->setMargin(0.01f);
        Vector3 s = c.transform().lossyScale();
        auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(inner.get(), btVector3(s.x, s.y, s.z));
        e.innerShape = std::move(inner);
        return scaled;
      }
    }
    return nullptr;
  }

  // ------------------------------------------------------------ entries

  PhysicsBody* FindBody(Collider& c) {
    for (SceneObject* o = &c.sceneObject(); o; o = o->parent()) {
      if (auto* rb = o->GetComponent<Rigidbody>()) return rb->body_;
    }
    return nullptr;
  }

  void RemoveFromWorld(PhysicsEntry& e) {
    if (e.own && e.inWorld) world.removeCollisionObject(e.own.get());
    e.inWorld = false;
  }

  // Builds (or rebuilds) the Bullet side of a collider.
  void Build(PhysicsEntry& e) {
    Collider& c = *e.collider;
    RemoveFromWorld(e);
    PhysicsBody* oldBody = e.body;
    bool wasPrimary = e.primary;
    e.own.reset();
    e.primary = false;
    e.body = e.character ? nullptr : FindBody(c);
    e.trigger = c.isTrigger && !e.character;
    e.layer = c.sceneObject().layer();
    e.shapeKey = c.ShapeKey();
    if (wasPrimary && oldBody) {
      oldBody->primary = nullptr;
      RebuildBody(*oldBody);
    }
    e.shape = MakeShape(e);
    if (!e.shape) {
      Log::Warning("Physics: '" + c.sceneObject().Path() + "' " + c.kindName() + " has no usable mesh; it takes no part");
      e.object = nullptr;
      return;
    }
    if (!c.ShapePose(e.position, e.rotation)) {
      e.position = Vector3::zero();
      e.rotation = Quaternion::identity();
    }
    PhysicsBody* b = e.body;
    if (b && !e.trigger && &c.sceneObject() == &b->rb->sceneObject() && !b->primary) {
      e.primary = true;
      b->primary = &e;
      RebuildBody(*b);
      return;
    }
    e.own = std::make_unique<btCollisionObject>();
    e.own->setCollisionShape(e.shape.get());
    e.own->setUserPointer(&e);
    e.own->setWorldTransform(Pose(e.position, e.rotation));
    int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (Moving(e)) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      e.own->setActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      e.own->setActivationState(ISLAND_SLEEPING);
    }
    e.own->setCollisionFlags(flags);
    e.object = e.own.get();
    world.addCollisionObject(e.own.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    e.inWorld = true;
  }

  static float ClampedMass(Rigidbody& rb) {
    float m = rb.mass;
    if (!std::isfinite(m) || m < 1e-7f) {
      Log::Warning("Physics: rigid body on '" + rb.sceneObject().Path() + "' has mass " + std::to_string(m) +
                   "; using 1e-7");
      m = 1e-7f;
      rb.mass = m;
    }
    return m;
  }

  void ApplySettings(PhysicsBody& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& bt = *b.bt;
    b.gravity = rb.useGravity;
    b.drag = std::max(0.0f, std::isfinite(rb.drag) ? rb.drag : 0.0f);
    b.angularDrag = std::max(0.0f, std::isfinite(rb.angularDrag) ? rb.angularDrag : 0.0f);
    b.constraints = rb.constraints;
    if (b.kinematic) return;
    bt.setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
    // Drag as a per-second rate, as designers set it; Bullet takes a fraction.
    bt.setDamping(std::min(b.drag * 0.02f, 0.99f), std::min(b.angularDrag * 0.02f, 0.99f));
    int c = b.constraints;
    bt.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    bt.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
  }

  void RebuildBody(PhysicsBody& b) {
    Rigidbody& rb = *b.rb;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (b.bt) {
      lin = b.bt->getLinearVelocity();
      ang = b.bt->getAngularVelocity();
      joints.DetachBody(*b.bt);
      world.removeRigidBody(b.bt.get());
      b.bt.reset();
    } else {
      lin = Bt(rb.velocity_);
      ang = Bt(rb.angularVelocity_);
    }
    PhysicsEntry* p = b.primary;
    bool meshShape = p && p->collider->shapeKind() == ColliderShape::Mesh;
    b.kinematic = rb.isKinematic || meshShape;
    float mass = ClampedMass(rb);
    btCollisionShape* shape = p ? p->shape.get() : nullptr;
    if (!shape) {
      if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
      shape = b.placeholder.get();
    }
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : mass, nullptr, shape, inertia);
    info.m_friction = 0.6f;
    b.bt = std::make_unique<btRigidBody>(info);
    b.bt->setUserPointer(p);
    b.mass = rb.mass;
    Transform& t = rb.transform();
    b.position = t.position();
    b.rotation = t.rotation();
    b.offset = p ? Vector3::Scale(p->collider->centerOffset(), t.lossyScale()) : Vector3::zero();
    b.bt->setWorldTransform(Pose(b.position + b.rotation * b.offset, b.rotation));
    b.bt->setInterpolationWorldTransform(b.bt->getWorldTransform());
    int flags = b.bt->getCollisionFlags();
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.bt->setCollisionFlags(flags);
    b.bt->setActivationState(DISABLE_DEACTIVATION);
    if (p) {
      p->object = b.bt.get();
      p->position = b.position + b.rotation * b.offset;
      p->rotation = b.rotation;
      world.addRigidBody(b.bt.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
      world.addRigidBody(b.bt.get(), 0, 0);  // simulated, touches nothing
    }
    ApplySettings(b);
    if (!b.kinematic) {
      b.bt->setLinearVelocity(lin);
      b.bt->setAngularVelocity(ang);
    }
  }

  void DropPairsOf(std::uint32_t id) {
    std::erase_if(pairs, [id](const auto& kv) { return (kv.first >> 32) == id || (kv.first & 0xffffffffu) == id; });
  }

  void DestroyEntry(PhysicsEntry& e) {
    RemoveFromWorld(e);
    DropPairsOf(e.id);
    if (e.primary && e.body) {
      PhysicsBody* b = e.body;
      b->primary = nullptr;
      e.primary = false;
      e.object = nullptr;
      // Another solid collider of the object may take over as the body's shape.
      for (auto& [c, other] : entries)
        if (other.get() != &e && other->body == b && !other->trigger && &c->sceneObject() == &b->rb->sceneObject()) {
          Build(*other);
          if (b->primary) break;
        }
      if (!b->primary) RebuildBody(*b);
    }
  }

  // Re-attaches every collider at or below obj to the nearest body.
  void Reattach(SceneObject& obj) {
    std::vector<PhysicsEntry*> list;
    for (auto& [c, e] : entries)
      for (SceneObject* o = &c->sceneObject(); o; o = o->parent())
        if (o == &obj) {
          list.push_back(e.get());
          break;
        }
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (PhysicsEntry* e : list) Build(*e);
  }

  // ------------------------------------------------------------ sync

  void SyncEntry(PhysicsEntry& e) {
    Collider& c = *e.collider;
    if (c.isTrigger != e.trigger && !e.character) return Build(e);
    if (c.sceneObject().layer() != e.layer) return Build(e);
    if (c.ShapeKey() != e.shapeKey) return Build(e);
    if (e.primary || !e.object) return;
    Vector3 p;
    Quaternion q;
    if (!c.ShapePose(p, q)) {
      if (!e.warnedPose)
        Log::Warning("Physics: '" + c.sceneObject().Path() + "' has a position or rotation that is not a number; its " +
                     c.kindName() + " stays where it was");
      e.warnedPose = true;
      return;
    }
    e.warnedPose = false;
    if (Same(p, e.position) && Same(q, e.rotation)) return;
    e.position = p;
    e.rotation = q;
    e.object->setWorldTransform(Pose(p, q));
    world.updateSingleAabb(e.object);
  }

  void SyncBody(PhysicsBody& b, float dt) {
    Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematic && !(b.primary && b.primary->collider->shapeKind() == ColliderShape::Mesh))
      return RebuildBody(b);
    if (rb.mass != b.mass && !b.kinematic) {
      float m = ClampedMass(rb);
      btVector3 inertia(0, 0, 0);
      b.bt->getCollisionShape()->calculateLocalInertia(m, inertia);
      b.bt->setMassProps(m, inertia);
      b.mass = rb.mass;
    }
    if (rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.constraints != b.constraints)
      ApplySettings(b);
    Transform& t = rb.transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (!Finite(p) || !Finite(q)) {
      if (!b.warnedPose)
        Log::Warning("Physics: '" + rb.sceneObject().Path() +
                     "' has a position or rotation that is not a number; its rigid body stays where it was");
      b.warnedPose = true;
      return;
    }
    b.warnedPose = false;
    bool moved = !Same(p, b.position) || !Same(q, b.rotation);
    if (b.hasTargetPosition) p = b.targetPosition;
    if (b.hasTargetRotation) q = b.targetRotation;
    bool target = b.hasTargetPosition || b.hasTargetRotation;
    b.hasTargetPosition = b.hasTargetRotation = false;
    if (!moved && !target) {
      if (b.kinematic) {
        // A kinematic body standing still must not keep the last step's velocity.
        b.bt->setInterpolationWorldTransform(b.bt->getWorldTransform());
      }
      return;
    }
    Vector3 scaled = p + q * b.offset;
    if (b.kinematic) {
      // The library derives the kinematic velocity from the last pose to this one.
      b.bt->setWorldTransform(Pose(scaled, q));
    } else {
      b.bt->setWorldTransform(Pose(scaled, q));
      b.bt->setInterpolationWorldTransform(b.bt->getWorldTransform());
    }
    world.updateSingleAabb(b.bt.get());
    if (target) t.SetPositionAndRotation(p, q);
    b.position = t.position();
    b.rotation = t.rotation();
    if (b.primary) {
      b.primary->position = scaled;
      b.primary->rotation = q;
    }
    (void)dt;
  }

  void SyncAll(float dt) {
    std::vector<PhysicsBody*> bl;
    bl.reserve(bodies.size());
    for (auto& [rb, b] : bodies) bl.push_back(b.get());
    for (PhysicsBody* b : bl) SyncBody(*b, dt);
    std::vector<PhysicsEntry*> el;
    el.reserve(entries.size());
    for (auto& [c, e] : entries) el.push_back(e.get());
    for (PhysicsEntry* e : el) SyncEntry(*e);
  }

  void WriteBack() {
    // Parents first: placing a body's object moves the bodies below it, so a
    // child written before its parent (a ragdoll's limb) would be moved off.
    std::vector<std::pair<int, PhysicsBody*>> order;
    for (auto& [rbp, bp] : bodies)
      if (!bp->kinematic) order.emplace_back(Depth(bp->rb->transform()), bp.get());
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, bp] : order) {
      PhysicsBody& b = *bp;
      const btTransform& w = b.bt->getWorldTransform();
      Quaternion q = Eq(w.getRotation());
      Vector3 p = Ev(w.getOrigin()) - q * b.offset;
      if (!Finite(p) || !Finite(q)) continue;
      Transform& t = b.rb->transform();
      t.SetPositionAndRotation(p, q);
      b.position = t.position();
      b.rotation = t.rotation();
      if (b.primary) {
        b.primary->position = Ev(w.getOrigin());
        b.primary->rotation = q;
      }
    }
  }

  // ------------------------------------------------------------ reports

  // Trigger pairs have their contacts found afresh every step. The library
  // keeps a point while the pair finds none and drops it only once its depth,
  // measured along the normal it was found with, turns into a gap; a body
  // teleported out against that normal looks deeper inside than ever. The
  // broadphase drops a pair whose boxes parted only lazily (with a second pair
  // on the volume it kept it for good), so the pair went on reporting Stay.
  // Triggers push nothing, so persistent points buy them nothing.
  void ForgetTriggerContacts() {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      PhysicsEntry* a = EntryOf(m->getBody0());
      PhysicsEntry* b = EntryOf(m->getBody1());
      if (!a || !b || !(a->trigger || b->trigger)) continue;
      // The narrow phase skips a pair of two resting objects: keep what it found last.
      if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
      m->clearManifold();
    }
  }

  void Report() {
    std::unordered_map<std::uint64_t, Pair> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      PhysicsEntry* a = EntryOf(m->getBody0());
      PhysicsEntry* b = EntryOf(m->getBody1());
      if (!a || !b || a->id == b->id) continue;
      bool touching = false;
      for (int k = 0; k < m->getNumContacts() && !touching; ++k)
        touching = m->getContactPoint(k).getDistance() <= kTouch;
      if (!touching) continue;
      if (!PairAllowed(*a, *b)) continue;
      bool trigger = a->trigger || b->trigger;
      if (!trigger && !Dynamic(*a) && !Dynamic(*b)) continue;
      if (a->id > b->id) std::swap(a, b);
      Pair p{Ref<Collider>(a->collider), Ref<Collider>(b->collider), trigger, m};
      now.emplace(PairKey(a->id, b->id), std::move(p));
    }

    struct Event {
      std::uint64_t key;
      int kind;  // 0 enter, 1 stay, 2 exit
      Pair pair;
      Collision sides[2];
    };
    std::vector<Event> events;
    events.reserve(now.size() + pairs.size());
    for (auto& [k, p] : now) {
      events.push_back({k, pairs.count(k) ? 1 : 0, p, {}});
      // Contacts are read now: a report may change the world and free the manifolds.
      if (!p.trigger)
        for (int side = 0; side < 2; ++side) events.back().sides[side] = MakeCollision(p, side, p.manifold);
    }
    for (auto& [k, p] : pairs)
      if (!now.count(k)) {
        events.push_back({k, 2, p, {}});
        if (!p.trigger && Live(p.a) && Live(p.b))
          for (int side = 0; side < 2; ++side) events.back().sides[side] = MakeCollision(p, side, nullptr);
      }
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
      if ((x.kind == 2) != (y.kind == 2)) return x.kind != 2;
      return x.key < y.key;
    });
    for (auto& [k, p] : now) p.manifold = nullptr;
    pairs = std::move(now);

    std::vector<SceneObject*> receivers;
    for (Event& ev : events) {
      if (ev.kind != 2 && !pairs.count(ev.key)) continue;  // one side left the world during an earlier report
      if (ev.pair.trigger) DispatchTrigger(ev.pair, ev.kind, receivers);
      else DispatchCollision(ev.pair, ev.kind, ev.sides, receivers);
    }
  }

  static bool Live(const Ref<Collider>& c) { return c && c->entry(); }

  void DispatchTrigger(const Pair& p, int kind, std::vector<SceneObject*>& receivers) {
    for (int side = 0; side < 2; ++side) {
      if (!Live(p.a) || !Live(p.b)) return;
      Collider& self = side == 0 ? *p.a : *p.b;
      Collider& other = side == 0 ? *p.b : *p.a;
      Ref<Collider> otherRef(&other);
      Receivers(self, receivers);
      for (SceneObject* obj : receivers) {
        Ref<SceneObject> objRef(obj);
        ForComponents(*obj, [&](Component& c) {
          if (!otherRef || !objRef) return;
          if (kind == 0) c.OnTriggerEnter(other);
          else if (kind == 1) c.OnTriggerStay(other);
          else c.OnTriggerExit(other);
        });
        if (!objRef) break;
      }
    }
  }

  Collision MakeCollision(const Pair& p, int side, const btPersistentManifold* m) {
    Collision col;
    Collider* self = side == 0 ? p.a.get() : p.b.get();
    Collider* other = side == 0 ? p.b.get() : p.a.get();
    col.collider = other;
    auto velOf = [](Collider* c) {
      PhysicsEntry* e = c->entry();
      if (e && e->primary && e->body && e->body->bt) return Ev(e->body->bt->getLinearVelocity());
      return Vector3::zero();
    };
    col.relativeVelocity = velOf(other) - velOf(self);
    if (m) {
      PhysicsEntry* e0 = EntryOf(m->getBody0());
      bool selfIsBody0 = e0 && e0->collider == self;
      btScalar impulse = 0;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > kTouch) continue;
        ContactPoint cp;
        // The library's normal points from body 1 toward body 0.
        Vector3 n = Ev(pt.m_normalWorldOnB);
        cp.normal = selfIsBody0 ? n : -n;
        cp.point = Ev(selfIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
        cp.separation = static_cast<float>(pt.getDistance());
        cp.thisCollider = self;
        cp.otherCollider = other;
        col.contacts.push_back(cp);
        impulse += pt.getAppliedImpulse();
        col.impulse += cp.normal * static_cast<float>(pt.getAppliedImpulse());
      }
      (void)impulse;
    }
    return col;
  }

  void DispatchCollision(const Pair& p, int kind, Collision* sides, std::vector<SceneObject*>& receivers) {
    for (int side = 0; side < 2; ++side) {
      if (!Live(p.a) || !Live(p.b)) return;
      Collision& col = sides[side];
      Collider& self = side == 0 ? *p.a : *p.b;
      Receivers(self, receivers);
      for (SceneObject* obj : receivers) {
        Ref<SceneObject> objRef(obj);
        ForComponents(*obj, [&](Component& c) {
          if (!objRef) return;
          if (kind == 0) c.OnCollisionEnter(col);
          else if (kind == 1) c.OnCollisionStay(col);
          else c.OnCollisionExit(col);
        });
        if (!objRef) break;
      }
    }
  }

  // ------------------------------------------------------------ queries

  struct QueryFilter {
    const Impl* impl;
    int mask;
    bool triggers;
    const Collider* only = nullptr;
    const PhysicsEntry* skip = nullptr;
    bool Accept(const btCollisionObject* o) const {
      PhysicsEntry* e = EntryOf(o);
      if (!e || e == skip) return false;
      if (only && e->collider != only) return false;
      if (!((mask >> e->layer) & 1)) return false;
      if (e->trigger && !triggers) return false;
      return true;
    }
  };

  bool Triggers(QueryTriggerInteraction q, bool global) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
  }

  struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter f;
    std::unordered_set<PhysicsEntry*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return f.Accept(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (cp.getDistance() > kTouch) return 0;
      PhysicsEntry* e = EntryOf(w1->getCollisionObject());
      if (!e || !f.Accept(w1->getCollisionObject())) e = EntryOf(w0->getCollisionObject());
      if (e && f.Accept(e->object)) found.insert(e);
      return 0;
    }
  };

  int Overlap(btCollisionShape& shape, const btTransform& pose, QueryFilter f, std::span<Collider*> results,
              std::vector<Collider*>* all) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb;
    cb.f = f;
    world.contactTest(&probe, cb);
    std::vector<PhysicsEntry*> list(cb.found.begin(), cb.found.end());
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
    int n = 0;
    for (PhysicsEntry* e : list) {
      if (all) all->push_back(e->collider);
      if (n < static_cast<int>(results.size())) results[n++] = e->collider;
    }
    return all ? static_cast<int>(list.size()) : n;
  }

  struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    btVector3 from, to;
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
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      hits.push_back({r.m_hitFraction, n.normalized(), EntryOf(r.m_collisionObject)});
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;  // keep collecting every hit
    }
  };

  // ------------------------------------------------------------ character

  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Impl* impl;
    const PhysicsEntry* self;
    btVector3 dir;
    SweepCallback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      if (!e || e == self || e->trigger) return false;
      if (&e->collider->sceneObject() == &self->collider->sceneObject()) return false;
      return impl->LayersCollide(self->layer, e->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // A surface the body is moving away from does not stop it.
      if (n.dot(dir) >= -1e-4f) return 1;
      return ClosestConvexResultCallback::addSingleResult(r, true);
    }
  };

  struct Sweep {
    bool hit = false;
    float distance = 0;  // how far the body may go
    Vector3 point, normal;
    PhysicsEntry* entry = nullptr;
  };

  Sweep SweepCapsule(const btConvexShape& shape, const PhysicsEntry& self, const Vector3& from, const Vector3& delta) {
    Sweep s;
    float len = delta.magnitude();
    if (len < 1e-6f) return s;
    Vector3 to = from + delta;
    SweepCallback cb(Bt(from), Bt(to));
    cb.impl = this;
    cb.self = &self;
    cb.dir = Bt(delta / len);
    btTransform a(btQuaternion::getIdentity(), Bt(from)), b(btQuaternion::getIdentity(), Bt(to));
    world.convexSweepTest(&shape, a, b, cb, 0);
    if (!cb.hasHit()) {
      s.distance = len;
      return s;
    }
    s.hit = true;
    s.distance = std::max(0.0f, static_cast<float>(cb.m_closestHitFraction) * len - kCharacterGap);
    s.point = Ev(cb.m_hitPointWorld);
    s.normal = Ev(cb.m_hitNormalWorld).normalized();
    s.entry = EntryOf(cb.m_hitCollisionObject);
    return s;
  }

  // Pushes the body out of solid colliders it overlaps.
  Vector3 Depenetrate(btCollisionShape& shape, const PhysicsEntry& self, Vector3 pos) {
    for (int iter = 0; iter < 4; ++iter) {
      struct Cb : btCollisionWorld::ContactResultCallback {
        const Impl* impl;
        const PhysicsEntry* self;
        const btCollisionObject* probe;
        btVector3 push{0, 0, 0};
        bool any = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
          PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
          if (!e || e == self || e->trigger) return false;
          if (&e->collider->sceneObject() == &self->collider->sceneObject()) return false;
          return impl->LayersCollide(self->layer, e->layer);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
          btScalar d = cp.getDistance();
          if (d >= -1e-3f) return 0;
          // Normal on B points from B toward A; push the probe out of the other shape.
          btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
          btVector3 want = n * (-d);
          for (int k = 0; k < 3; ++k)
            if (std::fabs(want[k]) > std::fabs(push[k])) push[k] = want[k];
          any = true;
          return 0;
        }
      } cb;
      btCollisionObject probe;
      probe.setCollisionShape(&shape);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
      cb.impl = this;
      cb.self = &self;
      cb.probe = &probe;
      world.contactTest(&probe, cb);
      if (!cb.any) break;
      pos += Ev(cb.push);
    }
    return pos;
  }
};

// -------------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  if (ProjectSettings* settings = ProjectSettings::LoadAndNameLayers()) {
    settings->Apply(impl_->matrix);
    SetGravity(settings->gravity);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders still registered (the world is going down) forget their entries.
  for (auto& [c, e] : impl_->entries) const_cast<Collider*>(c)->entry_ = nullptr;
  for (auto& [rb, b] : impl_->bodies) const_cast<Rigidbody*>(rb)->body_ = nullptr;
  impl_->joints.Clear();
  for (auto& [c, e] : impl_->entries) impl_->RemoveFromWorld(*e);
  for (auto& [rb, b] : impl_->bodies)
    if (b->bt) impl_->world.removeRigidBody(b->bt.get());
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.entry_) return;
  auto e = std::make_unique<PhysicsEntry>();
  e->collider = &c;
  e->id = impl_->nextId++;
  e->character = c.shapeKind() == ColliderShape::Character;
  PhysicsEntry* raw = e.get();
  c.entry_ = raw;
  impl_->entries.emplace(&c, std::move(e));
  impl_->Build(*raw);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  auto it = impl_->entries.find(&c);
  if (it == impl_->entries.end()) return;
  std::unique_ptr<PhysicsEntry> e = std::move(it->second);
  impl_->entries.erase(it);
  c.entry_ = nullptr;
  impl_->DestroyEntry(*e);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.body_) return;
  auto b = std::make_unique<PhysicsBody>();
  b->rb = &rb;
  PhysicsBody* raw = b.get();
  rb.body_ = raw;
  impl_->bodies.emplace(&rb, std::move(b));
  impl_->RebuildBody(*raw);
  impl_->Reattach(rb.sceneObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  auto it = impl_->bodies.find(&rb);
  if (it == impl_->bodies.end()) return;
  std::unique_ptr<PhysicsBody> b = std::move(it->second);
  impl_->bodies.erase(it);
  rb.body_ = nullptr;
  if (b->bt) {
    rb.velocity_ = Ev(b->bt->getLinearVelocity());
    rb.angularVelocity_ = Ev(b->bt->getAngularVelocity());
    impl_->joints.DetachBody(*b->bt);
    impl_->world.removeRigidBody(b->bt.get());
  }
  for (auto& [c, e] : impl_->entries)
    if (e->body == b.get()) {
      e->body = nullptr;
      if (e->primary) {
        e->primary = false;
        e->object = nullptr;
      }
    }
  b->bt.reset();
  impl_->Reattach(rb.sceneObject());
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (dt <= 0 || !std::isfinite(dt)) return;
  impl_->SyncAll(dt);
  impl_->joints.Sync();
  impl_->ForgetTriggerContacts();
  impl_->world.stepSimulation(dt, 0);
  impl_->WriteBack();
  impl_->Report();
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(0); }

void PhysicsWorld::AddJoint(Joint& j) { impl_->joints.Add(j); }
void PhysicsWorld::RemoveJoint(Joint& j) { impl_->joints.Remove(j); }
std::size_t PhysicsWorld::jointCount() const { return impl_->joints.builtCount(); }

Vector3 PhysicsWorld::gravity() const { return Ev(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (!Finite(g)) {
    Log::Warning("Physics: gravity must be a finite vector; unchanged");
    return;
  }
  impl_->world.setGravity(Bt(g));
  for (auto& [rb, b] : impl_->bodies) impl_->ApplySettings(*b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics: layer numbers run from 0 to 31; got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  if (collide == impl_->LayersCollide(a, b)) return;
  if (collide) {
    impl_->matrix[a] |= 1u << b;
    impl_->matrix[b] |= 1u << a;
  } else {
    impl_->matrix[a] &= ~(1u << b);
    impl_->matrix[b] &= ~(1u << a);
  }
  // Pairs already found keep their verdict; build everything again so that
  // the new matrix counts from the next step.
  std::vector<PhysicsEntry*> list;
  for (auto& [c, e] : impl_->entries) list.push_back(e.get());
  std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (PhysicsEntry* e : list) impl_->Build(*e);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all,
                           const Collider* only) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Warning("Physics: ray cast with a position or direction that is not a number; nothing hit");
    return false;
  }
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() < 0.5f || maxDistance <= 0) return false;
  float len = std::min(maxDistance, kMaxRay);
  Impl::RayCallback cb;
  cb.f = {impl_.get(), layerMask, impl_->Triggers(triggers, queriesHitTriggers), only, nullptr};
  cb.from = Bt(origin);
  cb.to = Bt(origin + dir * len);
  impl_->world.rayTest(cb.from, cb.to, cb);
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
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (all) {
    // One entry per collider: the nearest.
    std::unordered_set<Collider*> seen;
    for (auto& h : hits)
      if (seen.insert(h.collider).second) all->push_back(h);
  }
  if (hits.empty()) return false;
  if (nearest) *nearest = hits.front();
  return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                                std::span<Collider*> results, std::vector<Collider*>* all) {
  if (!Finite(position) || !std::isfinite(radius)) {
    Log::Warning("Physics: overlap sphere with a position or radius that is not a number; nothing found");
    return 0;
  }
  if (radius < 0) {
    Log::Warning("Physics: overlap sphere with a negative radius " + std::to_string(radius) + "; using its size");
    radius = -radius;
  }
  btSphereShape shape(std::max(radius, 1e-4f));
  Impl::QueryFilter f{impl_.get(), layerMask, impl_->Triggers(triggers, queriesHitTriggers)};
  return impl_->Overlap(shape, btTransform(btQuaternion::getIdentity(), Bt(position)), f, results, all);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             int layerMask, QueryTriggerInteraction triggers, std::span<Collider*> results,
                             std::vector<Collider*>* all) {
  if (!Finite(center) || !Finite(halfExtents) || !Finite(orientation)) {
    Log::Warning("Physics: overlap box with a value that is not a number; nothing found");
    return 0;
  }
  Vector3 h(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  if (h.x != halfExtents.x || h.y != halfExtents.y || h.z != halfExtents.z)
    Log::Warning("Physics: overlap box with negative half extents; using their sizes");
  btBoxShape shape(btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
  Impl::QueryFilter f{impl_.get(), layerMask, impl_->Triggers(triggers, queriesHitTriggers)};
  return impl_->Overlap(shape, Pose(center, orientation.normalized()), f, results, all);
}

// -------------------------------------------------------------------- character body

int PhysicsWorld::MoveCharacter(CharacterController& cc, const Vector3& motion) {
  PhysicsEntry* self = cc.entry_;
  if (!self || !self->object) return CollisionNone;
  if (!Finite(motion)) {
    Log::Warning("Physics: character body on '" + cc.sceneObject().Path() + "' was asked to move by a vector that is not a number; it stays");
    return CollisionNone;
  }
  Impl& im = *impl_;
  im.SyncEntry(*self);
  Transform& t = cc.transform();
  Vector3 objectPos = t.position();
  if (!Finite(objectPos)) return CollisionNone;
  Vector3 offset = Vector3::Scale(cc.center, t.lossyScale());
  float r = std::max(cc.worldRadius(), 1e-4f);
  float h = std::max(cc.worldHeight(), 2 * r);
  btCapsuleShape shape(r, h - 2 * r);
  const float cosLimit = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * 0.017453292f);
  const float step = std::clamp(cc.stepOffset, 0.0f, h);

  struct HitInfo {
    Ref<Collider> collider;
    Vector3 point, normal;
  };
  std::vector<HitInfo> hits;
  auto note = [&](const Impl::Sweep& s) {
    if (s.entry) hits.push_back({Ref<Collider>(s.entry->collider), s.point, s.normal});
  };

  Vector3 start = im.Depenetrate(shape, *self, objectPos + offset);
  Vector3 horizontal(motion.x, 0, motion.z);
  auto attempt = [&](float stepUp, int& flags, std::size_t& hitMark, bool& steepLanding) {
    flags = CollisionNone;
    hits.resize(hitMark);
    steepLanding = false;
    Vector3 cur = start;
    float up = 0;
    if (stepUp > 0) {
      Impl::Sweep s = im.SweepCapsule(shape, *self, cur, Vector3(0, stepUp, 0));
      up = s.distance;
      cur.y += up;
    }
    if (motion.y > 0) {
      Impl::Sweep s = im.SweepCapsule(shape, *self, cur, Vector3(0, motion.y, 0));
      cur.y += s.distance;
      if (s.hit) {
        flags |= CollisionAbove;
        note(s);
      }
    }
    Vector3 remaining = horizontal;
    for (int iter = 0; iter < 4 && remaining.sqrMagnitude() > 1e-12f; ++iter) {
      Impl::Sweep s = im.SweepCapsule(shape, *self, cur, remaining);
      float len = remaining.magnitude();
      Vector3 dir = remaining / len;
      cur += dir * s.distance;
      if (!s.hit) break;
      note(s);
      Vector3 left = dir * (len - s.distance);
      Vector3 n = s.normal;
      if (n.y >= cosLimit) {
        // Walkable slope: go along it.
        remaining = Vector3::ProjectOnPlane(left, n);
        flags |= CollisionBelow;
      } else {
        if (n.y < -0.7f) flags |= CollisionAbove;
        else flags |= CollisionSides;
        // A wall or a slope too steep to climb stops the part of the motion that goes into it.
        Vector3 nh(n.x, 0, n.z);
        if (nh.sqrMagnitude() < 1e-8f) break;
        nh = nh.normalized();
        remaining = left - nh * Vector3::Dot(left, nh);
        remaining.y = 0;
      }
    }
    float down = up + std::max(0.0f, -motion.y);
    if (down > 0) {
      Impl::Sweep s = im.SweepCapsule(shape, *self, cur, Vector3(0, -down, 0));
      cur.y -= s.distance;
      if (s.hit) {
        note(s);
        if (s.normal.y > 0.05f) flags |= CollisionBelow;
        else flags |= CollisionSides;
        steepLanding = s.normal.y < cosLimit;
      }
    }
    return cur;
  };

  std::size_t mark = 0;
  int flags = 0;
  bool steep = false;
  Vector3 end = attempt(horizontal.sqrMagnitude() > 0 ? step : 0, flags, mark, steep);
  if (steep && end.y > start.y + 1e-3f && step > 0 && horizontal.sqrMagnitude() > 0) {
    // The step up carried the body onto ground too steep to stand on: walk without it.
    end = attempt(0, flags, mark, steep);
  }

  Vector3 newPos = end - offset;
  t.SetPosition(newPos);
  self->position = end;
  self->object->setWorldTransform(Pose(end, Quaternion::identity()));
  im.world.updateSingleAabb(self->object);

  Ref<CharacterController> ccRef(&cc);
  Vector3 moved = end - (objectPos + offset);
  for (HitInfo& hi : hits) {
    if (!ccRef) break;
    if (!hi.collider) continue;
    ControllerColliderHit hit;
    hit.controller = &cc;
    hit.collider = hi.collider.get();
    hit.point = hi.point;
    hit.normal = hi.normal;
    hit.moveDirection = motion.normalized();
    hit.moveLength = motion.magnitude();
    ForComponents(cc.sceneObject(), [&](Component& c) {
      if (ccRef && hi.collider) c.OnControllerColliderHit(hit);
    });
  }
  (void)moved;
  return flags;
}

// -------------------------------------------------------------------- bodies

Vector3 PhysicsWorld::BodyVelocity(const PhysicsBody& b) const { return Ev(b.bt->getLinearVelocity()); }

void PhysicsWorld::SetBodyVelocity(PhysicsBody& b, const Vector3& v) {
  if (b.kinematic) return;
  b.bt->setLinearVelocity(Bt(v));
}

Vector3 PhysicsWorld::BodyAngularVelocity(const PhysicsBody& b) const { return Ev(b.bt->getAngularVelocity()); }

void PhysicsWorld::SetBodyAngularVelocity(PhysicsBody& b, const Vector3& v) {
  if (b.kinematic) return;
  b.bt->setAngularVelocity(Bt(v));
}

void PhysicsWorld::AddBodyForce(PhysicsBody& b, const Vector3& f, ForceMode mode, const Vector3* at) {
  if (b.kinematic) return;
  btRigidBody& bt = *b.bt;
  btVector3 rel = at ? Bt(*at) - bt.getCenterOfMassPosition() : btVector3(0, 0, 0);
  float mass = bt.getInvMass() > 0 ? 1.0f / static_cast<float>(bt.getInvMass()) : 0.0f;
  switch (mode) {
    case ForceMode::Force: at ? bt.applyForce(Bt(f), rel) : bt.applyCentralForce(Bt(f)); break;
    case ForceMode::Acceleration: at ? bt.applyForce(Bt(f * mass), rel) : bt.applyCentralForce(Bt(f * mass)); break;
    case ForceMode::Impulse: at ? bt.applyImpulse(Bt(f), rel) : bt.applyCentralImpulse(Bt(f)); break;
    case ForceMode::VelocityChange:
      at ? bt.applyImpulse(Bt(f * mass), rel) : bt.applyCentralImpulse(Bt(f * mass));
      break;
  }
}

void PhysicsWorld::AddBodyTorque(PhysicsBody& b, const Vector3& t, ForceMode mode) {
  if (b.kinematic) return;
  btRigidBody& bt = *b.bt;
  switch (mode) {
    case ForceMode::Force: bt.applyTorque(Bt(t)); break;
    case ForceMode::Impulse: bt.applyTorqueImpulse(Bt(t)); break;
    case ForceMode::Acceleration: bt.applyTorque(bt.getInvInertiaTensorWorld().inverse() * Bt(t)); break;
    case ForceMode::VelocityChange: bt.applyTorqueImpulse(bt.getInvInertiaTensorWorld().inverse() * Bt(t)); break;
  }
}

void PhysicsWorld::BodyPose(const PhysicsBody& b, Vector3& position, Quaternion& rotation) const {
  const btTransform& w = b.bt->getWorldTransform();
  rotation = Eq(w.getRotation());
  position = Ev(w.getOrigin()) - rotation * b.offset;
}

void PhysicsWorld::MoveBody(PhysicsBody& b, const Vector3* position, const Quaternion* rotation) {
  if (position) {
    b.hasTargetPosition = true;
    b.targetPosition = *position;
  }
  if (rotation) {
    b.hasTargetRotation = true;
    b.targetRotation = rotation->normalized();
  }
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }
std::size_t PhysicsWorld::activePairCount() const { return impl_->pairs.size(); }

}  // namespace engine
