/*
 * Holds the character body's settings and turns movement requests into sweeps by the physics
 * world. SimpleMove builds a motion from a speed and gravity and passes it to Move, which keeps
 * the touched sides and the resulting velocity for later queries.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

float CharacterController::worldRadius() const {
  Vector3 s = transform().lossyScale();
  return Repaired(radius, "radius") * std::max(std::fabs(s.x), std::fabs(s.z));
}

float CharacterController::worldHeight() const {
  return std::max(Repaired(height, "height") * std::fabs(transform().lossyScale().y), 2 * worldRadius());
}

unsigned long long CharacterController::ShapeKey() const {
  return shape_math::Mix(shape_math::Mix(7, worldRadius()), worldHeight());
}

Bounds CharacterController::LocalBounds() const {
  float r = worldRadius();
  return Bounds(Vector3::zero(), Vector3(2 * r, worldHeight(), 2 * r));
}

// The pose's rotation is left unused because the capsule stays upright however the object is
// turned.
Vector3 CharacterController::ClosestPoint(const Vector3& position) const {
  Vector3 c;
  Quaternion q;
  ShapePose(c, q);
  float r = worldRadius();
  Vector3 half(0, worldHeight() * 0.5f - r, 0);
  return shape_math::ClosestOnCapsule(position, c - half, c + half, r);
}

int CharacterController::Move(const Vector3& motion) {
  if (!entry()) return CollisionNone;
  World& w = World::Current();
  // Fixed steps and frames run on different clocks, so the time is taken from the one now running.
  double now = w.time().inFixedStep ? w.time().fixedTime : w.time().time;
  Vector3 before = transform().position();
  // Lengths are compared squared. A motion that is too short skips the sweep and leaves flags_
  // from the last one, so a grounded body still reads as grounded.
  if (motion.sqrMagnitude() >= minMoveDistance * minMoveDistance || minMoveDistance <= 0)
    flags_ = w.System<PhysicsWorld>().MoveCharacter(*this, motion);
  float dt = lastMoveTime_ >= 0 ? static_cast<float>(now - lastMoveTime_) : 0.0f;
  // The first move, or a second one at the same clock time, has no elapsed time to divide by and
  // uses the current step's length.
  if (dt <= 0) dt = w.time().inFixedStep ? w.time().fixedDeltaTime : w.time().deltaTime;
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vector3::zero();
  lastMoveTime_ = now;
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  World& w = World::Current();
  float dt = w.time().inFixedStep ? w.time().fixedDeltaTime : w.time().deltaTime;
  Vector3 g(0, -9.81f, 0);
  if (auto* p = w.FindSystem<PhysicsWorld>()) g = p->gravity();
  Vector3 flat(speed.x, 0, speed.z);
  // The fall does not build up between calls: a 0.02 s step under 9.81 pulls down by about 0.0039.
  Move(flat * dt + g * (dt * dt));
  return isGrounded();
}

static TypeRegistration<CharacterController> registration("CharacterController", [](auto& t) {
  t.template Base<Collider>();
  t.Field("center", &CharacterController::center);
  t.Field("radius", &CharacterController::radius);
  t.Field("height", &CharacterController::height);
  t.Field("slopeLimit", &CharacterController::slopeLimit);
  t.Field("stepOffset", &CharacterController::stepOffset);
  t.Field("skinWidth", &CharacterController::skinWidth);
  t.Field("minMoveDistance", &CharacterController::minMoveDistance);
  t.Field("detectCollisions", &CharacterController::detectCollisions);
});

}  // namespace engine
