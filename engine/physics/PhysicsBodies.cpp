#include "engine/physics/PhysicsBodies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Exact comparison: any change at all is carried into the simulation.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

float ClampedMass(Rigidbody& rb) {
  float m = rb.mass;
  if (!std::isfinite(m) || m < 1e-7f) {
    Log::Warning("Physics: rigid body on '" + rb.sceneObject().Path() + "' has mass " + std::to_string(m) +
                 "; using 1e-7");
    m = 1e-7f;
    rb.mass = m;
  }
  return m;
}

// Removes from a list of owned items by swapping the last one in; each item
// keeps its place in `slot`.
template <class T>
std::unique_ptr<T> TakeSlot(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
  std::unique_ptr<T> taken = std::move(list[slot]);
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
  return taken;
}

}  // namespace

void WatchedTransform::TransformChanged(Transform& t) {
  if (next) next->TransformChanged(t);
  if (moved) return;
  moved = true;
  bodies->moved_.push_back(this);
}

PhysicsBodies::~PhysicsBodies() {
  // Colliders still registered (the world is going down) forget their entries.
  for (auto& e : entries_) e->collider->entry_ = nullptr;
  for (auto& b : bodies_) b->rb->body_ = nullptr;
  for (auto& [t, w] : watched_)
    if (w->transform) w->transform->SetWatcher(w->next);
  joints_.Clear();
  FinishLeaving();
  // Nothing is left to fall: taken out without waking what touches them
  // (which would walk every contact once per collider).
  for (auto& e : entries_)
    if (e->own && e->inWorld) bullet_.world.removeCollisionObject(e->own.get());
  for (auto& b : bodies_)
    if (b->bt && b->inWorld) bullet_.world.removeRigidBody(b->bt.get());
}

// ------------------------------------------------------------ shapes

std::unique_ptr<btCollisionShape> PhysicsBodies::MakeShape(PhysicsEntry& e) {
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

PhysicsBody* PhysicsBodies::FindBody(Collider& c) {
  for (SceneObject* o = &c.sceneObject(); o; o = o->parent()) {
    if (auto* rb = o->GetComponent<Rigidbody>()) return rb->body_;
  }
  return nullptr;
}

void PhysicsBodies::WakeTouching(const btCollisionObject& o) {
  btCollisionDispatcher& dispatcher = bullet_.dispatcher;
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == &o ? m->getBody1() : m->getBody1() == &o ? m->getBody0() : nullptr;
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsBodies::RemoveFromWorld(PhysicsEntry& e) {
  // What rested on it must fall.
  if (e.own && e.inWorld) WakeTouching(*e.own);
  if (e.own && e.inWorld) bullet_.world.removeCollisionObject(e.own.get());
  e.inWorld = false;
}

// Builds (or rebuilds) the library's side of a collider.
void PhysicsBodies::Build(PhysicsEntry& e) {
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
  const Collider::FieldBytes fields = c.ShapeFields();
  e.fieldSize = fields.size <= sizeof e.fields ? fields.size : 0;
  e.fieldSource = e.fieldSize ? fields.data : nullptr;
  if (e.fieldSize) std::memcpy(e.fields, fields.data, e.fieldSize);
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
  flags |= Moving(e) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Awake for its first steps, so that it meets what rests where it appears.
  e.own->setActivationState(DISABLE_DEACTIVATION);
  e.stillSteps = 0;
  e.own->setCollisionFlags(flags);
  e.object = e.own.get();
  bullet_.world.addCollisionObject(e.own.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  e.inWorld = true;
}

void PhysicsBodies::ApplySettings(PhysicsBody& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& bt = *b.bt;
  b.gravity = rb.useGravity;
  b.drag = std::max(0.0f, std::isfinite(rb.drag) ? rb.drag : 0.0f);
  b.angularDrag = std::max(0.0f, std::isfinite(rb.angularDrag) ? rb.angularDrag : 0.0f);
  b.constraints = rb.constraints;
  if (b.kinematic) return;
  bt.activate(true);
  bt.setGravity(b.gravity ? bullet_.world.getGravity() : btVector3(0, 0, 0));
  // Drag as a per-second rate, as designers set it; the library takes a fraction.
  bt.setDamping(std::min(b.drag * 0.02f, 0.99f), std::min(b.angularDrag * 0.02f, 0.99f));
  int c = b.constraints;
  bt.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
  bt.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
}

void PhysicsBodies::ApplyGravity() {
  for (auto& b : bodies_) ApplySettings(*b);
}

void PhysicsBodies::RebuildBody(PhysicsBody& b) {
  Rigidbody& rb = *b.rb;
  btVector3 lin(0, 0, 0), ang(0, 0, 0);
  if (b.bt) {
    Velocities(b, lin, ang);
    joints_.DetachBody(*b.bt);
    if (b.inWorld) {
      WakeTouching(*b.bt);
      bullet_.world.removeRigidBody(b.bt.get());
    }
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
  // Dynamic bodies fall asleep once they and everything touching them have
  // rested for a while (the library's deactivation); kinematic ones rest as
  // our sync decides. A kinematic body without a shape touches nothing and
  // is parked out of the library's world (see PhysicsBody::parked).
  b.bt->setActivationState(b.kinematic ? (p ? DISABLE_DEACTIVATION : DISABLE_SIMULATION) : ACTIVE_TAG);
  b.stillSteps = 0;
  b.restWritten = false;
  b.parked = false;
  b.inWorld = true;
  if (p) {
    p->object = b.bt.get();
    p->position = b.position + b.rotation * b.offset;
    p->rotation = b.rotation;
    bullet_.world.addRigidBody(b.bt.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else if (b.kinematic) {
    b.parked = true;
    b.inWorld = false;
    b.lastPosition = b.position;
    b.lastRotation = b.rotation;
  } else {
    bullet_.world.addRigidBody(b.bt.get(), 0, 0);  // simulated, touches nothing
  }
  ApplySettings(b);
  if (!b.kinematic) {
    b.bt->setLinearVelocity(lin);
    b.bt->setAngularVelocity(ang);
  }
}

void PhysicsBodies::DestroyEntry(PhysicsEntry& e) {
  RemoveFromWorld(e);
  if (e.primary && e.body) {
    PhysicsBody* b = e.body;
    b->primary = nullptr;
    e.primary = false;
    e.object = nullptr;
    if (!b->rb) return;  // the body is leaving as well
    // Another solid collider of the object may take over as the body's shape
    // (the oldest one, so that the choice does not depend on memory).
    std::vector<PhysicsEntry*> candidates;
    for (auto& other : entries_)
      if (other->body == b && !other->trigger && other->owner == &b->rb->sceneObject()) candidates.push_back(other.get());
    std::sort(candidates.begin(), candidates.end(), [](auto* x, auto* y) { return x->id < y->id; });
    for (PhysicsEntry* other : candidates) {
      Build(*other);
      if (b->primary) break;
    }
    if (!b->primary) RebuildBody(*b);
  }
}

// Re-attaches every collider at or below obj to the nearest body.
void PhysicsBodies::Reattach(SceneObject& obj) {
  std::vector<PhysicsEntry*> list;
  for (auto& e : entries_)
    for (SceneObject* o = e->owner; o; o = o->parent())
      if (o == &obj) {
        list.push_back(e.get());
        break;
      }
  std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (PhysicsEntry* e : list) Build(*e);
}

void PhysicsBodies::RebuildAll() {
  std::vector<PhysicsEntry*> list;
  for (auto& e : entries_) list.push_back(e.get());
  std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (PhysicsEntry* e : list) Build(*e);
}

void PhysicsBodies::Watch(PhysicsEntry& e) {
  Transform& t = e.collider->transform();
  auto& slot = watched_[&t];
  if (!slot) {
    slot = std::make_unique<WatchedTransform>();
    slot->bodies = this;
    slot->transform = &t;
    slot->next = t.watcher();
    t.SetWatcher(slot.get());
  }
  slot->entries.push_back(&e);
  e.watch = slot.get();
}

void PhysicsBodies::Unwatch(PhysicsEntry& e) {
  WatchedTransform* w = e.watch;
  if (!w) return;
  e.watch = nullptr;
  std::erase(w->entries, &e);
  if (!w->entries.empty()) return;
  w->transform->SetWatcher(w->next);
  auto it = watched_.find(w->transform);
  // Still listed as moved: it goes after the next sync has walked that list.
  if (w->moved) retired_.push_back(std::move(it->second));
  watched_.erase(it);
}

void PhysicsBodies::AddCollider(Collider& c) {
  if (c.entry_) return;
  auto e = std::make_unique<PhysicsEntry>();
  e->collider = &c;
  e->owner = &c.sceneObject();
  e->id = nextId_++;
  e->character = c.shapeKind() == ColliderShape::Character;
  e->slot = entries_.size();
  PhysicsEntry* raw = e.get();
  c.entry_ = raw;
  entries_.push_back(std::move(e));
  Watch(*raw);
  Build(*raw);
}

std::uint32_t PhysicsBodies::RemoveCollider(Collider& c, bool deferred) {
  PhysicsEntry* raw = c.entry_;
  if (!raw || raw->slot >= entries_.size() || entries_[raw->slot].get() != raw) return 0;
  std::unique_ptr<PhysicsEntry> e = TakeSlot(entries_, raw->slot);
  c.entry_ = nullptr;
  Unwatch(*e);
  const std::uint32_t id = e->id;
  if (deferred) {
    // The step is walking the library's side: it goes once the step is done.
    e->collider = nullptr;
    leavingEntries_.push_back(std::move(e));
  } else {
    DestroyEntry(*e);
  }
  return id;
}

void PhysicsBodies::AddBody(Rigidbody& rb) {
  if (rb.body_) return;
  auto b = std::make_unique<PhysicsBody>();
  b->rb = &rb;
  b->slot = bodies_.size();
  PhysicsBody* raw = b.get();
  rb.body_ = raw;
  bodies_.push_back(std::move(b));
  RebuildBody(*raw);
  Reattach(rb.sceneObject());
}

void PhysicsBodies::RemoveBody(Rigidbody& rb, bool deferred) {
  PhysicsBody* raw = rb.body_;
  if (!raw || raw->slot >= bodies_.size() || bodies_[raw->slot].get() != raw) return;
  std::unique_ptr<PhysicsBody> b = TakeSlot(bodies_, raw->slot);
  rb.body_ = nullptr;
  if (b->bt) {
    btVector3 lin, ang;
    Velocities(*b, lin, ang);
    rb.velocity_ = Ev(lin);
    rb.angularVelocity_ = Ev(ang);
  }
  b->rb = nullptr;
  if (deferred) leavingBodies_.push_back(std::move(b));
  else DestroyBody(*b, &rb.sceneObject());
}

void PhysicsBodies::DestroyBody(PhysicsBody& b, SceneObject* obj) {
  if (b.bt) {
    joints_.DetachBody(*b.bt);
    if (b.inWorld) {
      WakeTouching(*b.bt);
      bullet_.world.removeRigidBody(b.bt.get());
    }
  }
  std::vector<PhysicsEntry*> orphans;
  for (auto& e : entries_)
    if (e->body == &b) {
      e->body = nullptr;
      if (e->primary) {
        e->primary = false;
        e->object = nullptr;
      }
      orphans.push_back(e.get());
    }
  b.bt.reset();
  if (obj) {
    Reattach(*obj);
    return;
  }
  // Left during the step: its colliders find their body again.
  std::sort(orphans.begin(), orphans.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (PhysicsEntry* e : orphans) Build(*e);
}

void PhysicsBodies::FinishLeaving() {
  auto entries = std::move(leavingEntries_);
  leavingEntries_.clear();
  for (auto& e : entries) DestroyEntry(*e);
  auto bodies = std::move(leavingBodies_);
  leavingBodies_.clear();
  for (auto& b : bodies) DestroyBody(*b, nullptr);
}

// ------------------------------------------------------------ sync

bool PhysicsBodies::FieldsChanged(const PhysicsEntry& e) const {
  const Collider& c = *e.collider;
  if (c.isTrigger != e.trigger && !e.character) return true;
  if (e.owner->layer() != e.layer) return true;
  if (!e.fieldSize) return c.ShapeKey() != e.shapeKey;
  return std::memcmp(e.fieldSource, e.fields, e.fieldSize) != 0;
}

void PhysicsBodies::SyncEntry(PhysicsEntry& e) {
  if (FieldsChanged(e) || e.collider->ShapeKey() != e.shapeKey) return Build(e);
  SyncPose(e);
}

void PhysicsBodies::SyncPose(PhysicsEntry& e) {
  if (e.primary || !e.object) return;
  Collider& c = *e.collider;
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
  Wake(*e.object, e.stillSteps);
  if (!Moving(e)) WakeTouching(*e.object);  // a static collider moved from under a body
  UpdateBox(e.object);
}

void PhysicsBodies::SyncBody(PhysicsBody& b) {
  Rigidbody& rb = *b.rb;
  if (rb.isKinematic != b.kinematic && !(b.primary && b.primary->collider->shapeKind() == ColliderShape::Mesh))
    return RebuildBody(b);
  if (rb.mass != b.mass && !b.kinematic) {
    float m = ClampedMass(rb);
    btVector3 inertia(0, 0, 0);
    b.bt->getCollisionShape()->calculateLocalInertia(m, inertia);
    b.bt->setMassProps(m, inertia);
    b.bt->activate(true);
    b.mass = rb.mass;
  }
  if (rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
      rb.constraints != b.constraints)
    ApplySettings(b);
  bool target = b.hasTargetPosition || b.hasTargetRotation;
  // A parked body touches nothing: only a step needs its pose (for its velocity).
  if (b.parked && !beforeStep_ && !target) return;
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
  b.hasTargetPosition = b.hasTargetRotation = false;
  if (b.parked) {
    if (target) {
      t.SetPositionAndRotation(p, q);
      p = t.position();
      q = t.rotation();
    }
    if (beforeStep_) {
      b.lastPosition = b.position;
      b.lastRotation = b.rotation;
      b.stepSeconds = stepSeconds_;
      b.position = p;
      b.rotation = q;
    }
    return;
  }
  if (!moved && !target) {
    if (b.kinematic) {
      // A kinematic body standing still must not keep the last step's velocity.
      b.bt->setInterpolationWorldTransform(b.bt->getWorldTransform());
      if (beforeStep_ && b.primary) Rest(*b.bt, b.stillSteps, true);
    }
    return;
  }
  Vector3 scaled = p + q * b.offset;
  // A kinematic body's velocity comes from the last pose to this one; a
  // dynamic one is placed.
  b.bt->setWorldTransform(Pose(scaled, q));
  if (!b.kinematic) {
    b.bt->setInterpolationWorldTransform(b.bt->getWorldTransform());
    b.bt->activate(true);
    b.restWritten = false;
  }
  // A kinematic body without a shape needs only its pose (see RebuildBody).
  if (!b.kinematic || b.primary) {
    if (b.kinematic) Wake(*b.bt, b.stillSteps);
    UpdateBox(b.bt.get());
  }
  if (target) t.SetPositionAndRotation(p, q);
  b.position = t.position();
  b.rotation = t.rotation();
  if (b.primary) {
    b.primary->position = scaled;
    b.primary->rotation = q;
  }
}

void PhysicsBodies::Velocities(const PhysicsBody& b, btVector3& linear, btVector3& angular) {
  if (!b.parked) {
    linear = b.bt->getLinearVelocity();
    angular = b.bt->getAngularVelocity();
    return;
  }
  btTransformUtil::calculateVelocity(Pose(b.lastPosition, b.lastRotation), Pose(b.position, b.rotation), b.stepSeconds,
                                     linear, angular);
}

void PhysicsBodies::Unpark(PhysicsBody& b) {
  if (!b.parked || !b.bt) return;
  b.parked = false;
  b.inWorld = true;
  // The step works its velocity out from the last pose to this one.
  b.bt->setInterpolationWorldTransform(Pose(b.lastPosition, b.lastRotation));
  b.bt->setWorldTransform(Pose(b.position, b.rotation));
  bullet_.world.addRigidBody(b.bt.get(), 0, 0);
}

void PhysicsBodies::Wake(btCollisionObject& o, int& stillSteps) {
  stillSteps = 0;
  if (o.getActivationState() != DISABLE_DEACTIVATION) o.forceActivationState(DISABLE_DEACTIVATION);
}

// Called before each step for a moving object that did not move since the
// last one. It rests from its second still step: the step after its last
// move still runs its contact tests at the new place (and, for a body,
// works its velocity out as zero).
void PhysicsBodies::Rest(btCollisionObject& o, int& stillSteps, bool body) {
  if (o.getActivationState() == ISLAND_SLEEPING || ++stillSteps < 2) return;
  o.forceActivationState(ISLAND_SLEEPING);
  if (body) {
    // Resting skips the velocity update: a pusher standing still pushes nothing.
    auto& rb = static_cast<btRigidBody&>(o);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
}

void PhysicsBodies::UpdateBox(btCollisionObject* o) {
  // The step makes the boxes of every active (moving) object itself.
  if (beforeStep_ && o->isActive()) return;
  bullet_.world.updateSingleAabb(o);
}

void PhysicsBodies::Sync(bool beforeStep, float dt) {
  beforeStep_ = beforeStep;
  if (beforeStep && dt > 0) stepSeconds_ = dt;
  // Indexes, not iterators: a collider's own code (its shape key) may take
  // something out of the lists while they are walked.
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    PhysicsEntry& e = *entries_[i];
    if (FieldsChanged(e)) Build(e);
    else if (beforeStep && e.own && e.inWorld) Rest(*e.own, e.stillSteps, false);
  }
  // Only colliders whose object (or an ancestor) moved need their pose read,
  // and their scaled shape compared (a scale is a move too).
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    WatchedTransform* w = moved_[i];
    w->moved = false;
    for (std::size_t k = 0; k < w->entries.size(); ++k) SyncEntry(*w->entries[k]);
  }
  moved_.clear();
  retired_.clear();
  beforeStep_ = false;
}

void PhysicsBodies::WriteBack() {
  // Parents first: placing a body's object moves the bodies below it, so a
  // child written before its parent (a ragdoll's limb) would be moved off.
  // Asleep bodies whose resting pose went out already are left out, and the
  // list is kept from step to step (ordered by depth, then by place in the
  // world's list, as the bodies were found).
  std::vector<std::pair<int, PhysicsBody*>>& order = writeOrder_;
  order.clear();
  for (auto& bp : bodies_)
    if (!bp->kinematic && (bp->bt->isActive() || !bp->restWritten))
      order.emplace_back(Depth(bp->rb->transform()), bp.get());
  std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->slot < y.second->slot;
  });
  for (auto& [depth, bp] : order) {
    PhysicsBody& b = *bp;
    // An asleep body does not move: its pose goes to the transform once, as it falls asleep.
    b.restWritten = !b.bt->isActive();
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

// -------------------------------------------------------------------- the rigid body's state

Vector3 PhysicsWorld::BodyVelocity(const PhysicsBody& b) const {
  btVector3 linear, angular;
  PhysicsBodies::Velocities(b, linear, angular);
  return Ev(linear);
}

void PhysicsWorld::SetBodyVelocity(PhysicsBody& b, const Vector3& v) {
  if (b.kinematic) return;
  b.bt->activate(true);
  b.bt->setLinearVelocity(Bt(v));
}

Vector3 PhysicsWorld::BodyAngularVelocity(const PhysicsBody& b) const {
  btVector3 linear, angular;
  PhysicsBodies::Velocities(b, linear, angular);
  return Ev(angular);
}

void PhysicsWorld::SetBodyAngularVelocity(PhysicsBody& b, const Vector3& v) {
  if (b.kinematic) return;
  b.bt->activate(true);
  b.bt->setAngularVelocity(Bt(v));
}

void PhysicsWorld::AddBodyForce(PhysicsBody& b, const Vector3& f, ForceMode mode, const Vector3* at) {
  if (b.kinematic) return;
  btRigidBody& bt = *b.bt;
  bt.activate(true);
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
  bt.activate(true);
  switch (mode) {
    case ForceMode::Force: bt.applyTorque(Bt(t)); break;
    case ForceMode::Impulse: bt.applyTorqueImpulse(Bt(t)); break;
    case ForceMode::Acceleration: bt.applyTorque(bt.getInvInertiaTensorWorld().inverse() * Bt(t)); break;
    case ForceMode::VelocityChange: bt.applyTorqueImpulse(bt.getInvInertiaTensorWorld().inverse() * Bt(t)); break;
  }
}

void PhysicsWorld::BodyPose(const PhysicsBody& b, Vector3& position, Quaternion& rotation) const {
  if (b.parked) {
    // Not in the library's world: its pose is its transform's.
    const Transform& t = b.rb->transform();
    position = t.position();
    rotation = t.rotation();
    return;
  }
  const btTransform& w = b.bt->getWorldTransform();
  rotation = Eq(w.getRotation());
  position = Ev(w.getOrigin()) - rotation * b.offset;
}

bool PhysicsWorld::BodyAsleep(const PhysicsBody& b) const { return !b.kinematic && b.bt && !b.bt->isActive(); }

void PhysicsWorld::WakeBody(PhysicsBody& b) {
  if (!b.kinematic && b.bt) b.bt->activate(true);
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

}  // namespace engine
