#include "engine/physics/JointSet.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

btRigidBody* SimulatedBody(Rigidbody* rb) {
  PhysicsBody* b = rb ? rb->body() : nullptr;
  return b ? b->bt.get() : nullptr;
}

// A frame given relative to an object, in the space of that object's body
// (whose origin sits at the object's pose moved by the shape's centre).
btTransform InBodySpace(const Rigidbody* rb, const Vector3& position, const Quaternion& rotation) {
  const Vector3 offset = rb && rb->body() ? rb->body()->offset : Vector3::zero();
  return Pose(position - offset, rotation);
}

}  // namespace

JointSet::~JointSet() { Clear(); }

void JointSet::Clear() {
  for (auto& e : entries_) Drop(e);
  entries_.clear();
}

void JointSet::Add(Joint& joint) {
  for (auto& e : entries_)
    if (e.joint == &joint) return;
  Entry e;
  e.joint = &joint;
  entries_.push_back(std::move(e));
}

void JointSet::Remove(Joint& joint) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.joint == &joint; });
  if (it == entries_.end()) return;
  Drop(*it);
  entries_.erase(it);
}

void JointSet::Drop(Entry& e) {
  if (!e.constraint) return;
  world_.removeConstraint(e.constraint.get());
  // A resting body let go (or held) by a joint must notice.
  if (e.own) e.own->activate(true);
  if (e.other) e.other->activate(true);
  e.constraint.reset();
  e.own = e.other = nullptr;
}

void JointSet::DetachBody(const btRigidBody& body) {
  for (auto& e : entries_)
    if (e.constraint && (e.own == &body || e.other == &body)) Drop(e);
}

void JointSet::Sync() {
  for (auto& e : entries_) {
    Joint& j = *e.joint;
    // A connected body that is gone or out of the world leaves the joint waiting.
    if (e.constraint && e.other && SimulatedBody(j.connectedBody.get()) != e.other) Drop(e);
    if (!e.constraint) Build(e);
  }
}

void JointSet::Build(Entry& e) {
  Joint& j = *e.joint;
  Rigidbody* ownRb = j.GetComponent<Rigidbody>();
  btRigidBody* own = SimulatedBody(ownRb);
  if (!ownRb) {
    if (!e.warned)
      Log::Warning("Physics: the joint on '" + j.sceneObject().Path() + "' needs a Rigidbody on the same object");
    e.warned = true;
    return;
  }
  Rigidbody* otherRb = j.connectedBody.get();
  btRigidBody* other = SimulatedBody(otherRb);
  if (!own || (otherRb && !other) || (j.hasRest && j.restConnected && !otherRb)) return;
  PhysicsBody* ownBody = ownRb->body();
  PhysicsBody* otherBody = otherRb ? otherRb->body() : nullptr;
  if (otherRb == ownRb) {
    if (!e.warned) Log::Warning("Physics: the joint on '" + j.sceneObject().Path() + "' is connected to its own body");
    e.warned = true;
    return;
  }
  if (!j.hasRest) {
    // The rest: the joint's frame where the objects stand now, in each object's space.
    const Transform& t = j.transform();
    const Vector3 axis = j.axis.sqrMagnitude() > 1e-12f ? j.axis.normalized() : j.libraryAxis();
    const Quaternion local = Quaternion::FromToRotation(j.libraryAxis(), axis);
    const Vector3 worldAnchor = t.TransformPoint(j.anchor);
    const Quaternion worldRotation = t.rotation() * local;
    j.restPositionOwn = Quaternion::Inverse(t.rotation()) * (worldAnchor - t.position());
    j.restRotationOwn = local;
    if (otherRb) {
      const Transform& o = otherRb->transform();
      j.restPositionOther = Quaternion::Inverse(o.rotation()) * (worldAnchor - o.position());
      j.restRotationOther = Quaternion::Inverse(o.rotation()) * worldRotation;
    } else {
      j.restPositionOther = worldAnchor;
      j.restRotationOther = worldRotation;
    }
    j.hasRest = true;
    j.restConnected = otherRb != nullptr;
  }
  if (ownBody->parked || (otherBody && otherBody->parked)) {
    // Kinematic on both sides (or to the world) holds nothing; a simulated
    // side needs the parked one in the world to hang from.
    const bool simulated = !ownBody->kinematic || (otherBody && !otherBody->kinematic);
    if (!simulated || !bodies_) return;
    bodies_->Unpark(*ownBody);
    if (otherBody) bodies_->Unpark(*otherBody);
  }
  const btTransform ownFrame = InBodySpace(ownRb, j.restPositionOwn, j.restRotationOwn);
  const btTransform otherFrame = otherRb ? InBodySpace(otherRb, j.restPositionOther, j.restRotationOther)
                                         : Pose(j.restPositionOther, j.restRotationOther);
  e.constraint = j.MakeConstraint(*own, other, ownFrame, otherFrame);
  if (!e.constraint) return;
  // More solver passes for joints than for contacts: a limb pulled hard (a
  // fall, a push) stays on its socket instead of stretching away from it.
  e.constraint->setOverrideNumSolverIterations(30);
  e.own = own;
  e.other = other;
  world_.addConstraint(e.constraint.get(), !j.enableCollision);
  own->activate(true);
  if (other) other->activate(true);
}

std::size_t JointSet::builtCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.constraint != nullptr; }));
}

}  // namespace engine
