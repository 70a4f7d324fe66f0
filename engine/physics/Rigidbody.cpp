/*
 * Passes motion calls on to the simulation while body_ is set, and otherwise falls back on stored
 * velocities or the transform. Vectors and rotations handed in are tested for finite parts before
 * they reach either place. OnEnable and OnDisable ask the physics world to take the component in
 * or let it go; body_ is not assigned here, so the methods test it on each call.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
PhysicsWorld& Physics() { return World::Current().System<PhysicsWorld>(); }
// Returns true when the caller must stop. Infinity is refused as well as NaN, since either would
// spread through later arithmetic.
bool Refuse(const Rigidbody& rb, const Vector3& v, const char* what) {
  if (Finite(v)) return false;
  Log::Warning(std::string("Physics: ") + what + " with a value that is not a number on '" + rb.sceneObject().Path() +
               "'; ignored");
  return true;
}
}  // namespace

// The null test comes first, so asking about a body outside the world answers false without
// reaching for the physics world.
bool Rigidbody::IsSleeping() const { return body_ && Physics().BodyAsleep(*body_); }

void Rigidbody::WakeUp() {
  if (body_) Physics().WakeBody(*body_);
}

Vector3 Rigidbody::velocity() const { return body_ ? Physics().BodyVelocity(*body_) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (Refuse(*this, v, "velocity")) return;
  // Only one of the two places is written: while body_ is set, velocity_ keeps its older value and
  // the getter does not read it.
  if (body_) Physics().SetBodyVelocity(*body_, v);
  else velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? Physics().BodyAngularVelocity(*body_) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vector3& v) {
  if (Refuse(*this, v, "angular velocity")) return;
  if (body_) Physics().SetBodyAngularVelocity(*body_, v);
  else angularVelocity_ = v;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (Refuse(*this, force, "force")) return;
  // Without a body the force is dropped, not saved up, unlike a velocity set at the same moment.
  if (body_) Physics().AddBodyForce(*body_, force, mode, nullptr);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (Refuse(*this, torque, "torque")) return;
  if (body_) Physics().AddBodyTorque(*body_, torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  // Both vectors are tested before anything is applied, and a bad force ends the test early, so
  // one call logs at most one warning.
  if (Refuse(*this, force, "force") || Refuse(*this, position, "force position")) return;
  if (body_) Physics().AddBodyForce(*body_, force, mode, &position);
}

Vector3 Rigidbody::position() const {
  if (!body_) return transform().position();
  Vector3 p;
  Quaternion q;
  // BodyPose fills both halves of the pose; the rotation is simply not used here.
  Physics().BodyPose(*body_, p, q);
  return p;
}

Quaternion Rigidbody::rotation() const {
  if (!body_) return transform().rotation();
  Vector3 p;
  Quaternion q;
  Physics().BodyPose(*body_, p, q);
  return q;
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (Refuse(*this, p, "MovePosition")) return;
  // The null pointer stands for the half of the pose that is not given; MoveRotation does the
  // reverse.
  if (body_) Physics().MoveBody(*body_, &p, nullptr);
  else transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  // Tested part by part because Refuse takes only a Vector3.
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
    Log::Warning("Physics: MoveRotation with a value that is not a number on '" + sceneObject().Path() + "'; ignored");
    return;
  }
  if (body_) Physics().MoveBody(*body_, nullptr, &q);
  else transform().SetRotation(q);
}

void Rigidbody::OnEnable() { Physics().AddBody(*this); }

void Rigidbody::OnDisable() {
  // FindSystem may return null, and then there is no physics world to leave. OnEnable uses the
  // creating lookup instead.
  if (auto* w = World::Current().FindSystem<PhysicsWorld>()) w->RemoveBody(*this);
}

static TypeRegistration<Rigidbody> registration("Rigidbody", [](auto& t) {
  t.template Base<Component>();
  t.Field("mass", &Rigidbody::mass);
  t.Field("drag", &Rigidbody::drag);
  t.Field("angularDrag", &Rigidbody::angularDrag);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
  t.Field("constraints", &Rigidbody::constraints);
  t.Method("WakeUp", &Rigidbody::WakeUp);
});

}  // namespace engine
