/*
 * Flies a bullet along a tween and deals its damage at the end. Release picks the target and
 * starts the tween, whose updates only write currentPosition; FixedUpdate carries that position to
 * the rigidbody at the physics step. Completion, a lost target and an instant hit all end in
 * Arrive, which acts once.
 */
#include "game/combat/BulletController.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/combat/DamageableController.h"

void BulletController::Awake() {
  rigidbody = GetComponent<engine::Rigidbody>();
  if (!rigidbody) {
    // A bullet is moved, never pushed: it brings its own kinematic body.
    auto* body = AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    rigidbody = body;
  }
  if (content) content->sceneObject().SetActive(false);
}

void BulletController::Start() {
  if (content) content->sceneObject().SetActive(true);
}

void BulletController::Release(const DamageableTargets& targets, int damage) {
  if (released) return;
  target_ = targets.empty() ? engine::Ref<DamageableController>() : targets.front();
  damage_ = damage;
  // Unparented before the start is read, so the bullet no longer moves with whatever held it.
  transform().SetParent(nullptr, true);
  start_ = transform().position();
  // Equal positions give a zero step, so FixedUpdate does not turn the bullet before the flight
  // has moved it.
  lastPosition = currentPosition = start_;
  released = true;
  if (!target_) {
    Arrive();
    return;
  }
  const engine::Vector3 end = target_->transform().position() + kAimOffset;
  const float flightTime = engine::Vector3::Distance(start_, end) / speed;
  // A distance of 10 at speed 20 flies for 0.5. The negated test also catches a NaN speed, which a
  // plain "speed <= 0" would let through.
  if (!(speed > 0) || !std::isfinite(flightTime)) {
    currentPosition = end;
    Arrive();
    return;
  }
  flight_ = engine::Tweens::Value(0, 1, flightTime, [this](float t) { Fly(t); });
  // Bound to the bullet: once it is gone the flight neither moves nor completes.
  flight_->SetTarget(this);
  flight_->OnComplete([this] { Arrive(); });
}

bool BulletController::TargetStands() const { return target_ && target_->CurrentHealth() != 0; }

bool BulletController::GoingAway() const {
  // The walk starts at the bullet's own object and goes up, since a doomed ancestor takes the
  // bullet with it.
  for (const engine::SceneObject* o = &sceneObject(); o; o = o->parent())
    if (o->destroyPending()) return true;
  return destroyPending();
}

void BulletController::Fly(float t) {
  if (!TargetStands()) {
    flight_->Kill(false);
    Arrive();
    return;
  }
  const engine::Vector3 end = target_->transform().position() + kAimOffset;
  // Measured from the fixed start to the target's present aim point: at t = 0.5 the bullet is
  // halfway to where the target is now, so a moving target bends the path.
  currentPosition = start_ + (end - start_) * t;
}

void BulletController::Arrive() {
  if (arrived_) return;
  // Set before the hit, so that nothing the damage sets off can make the bullet hit twice.
  arrived_ = true;
  if (GoingAway()) return;
  if (TargetStands()) TargetHit(target_.get(), damage_);
  engine::Destroy(&sceneObject());
}

void BulletController::FixedUpdate() {
  if (!released || !rigidbody) return;
  rigidbody->MovePosition(currentPosition);
  const engine::Vector3 step = currentPosition - lastPosition;
  // A step shorter than 0.001 gives no dependable direction to look along, so the bullet keeps its
  // rotation.
  if (step.magnitude() >= 0.001f) rigidbody->MoveRotation(engine::Quaternion::LookRotation(step, engine::Vector3::up()));
  lastPosition = currentPosition;
}

void BulletController::OnDisable() {
  if (flight_) flight_->Kill(false);
}

static engine::TypeRegistration<BulletController> registration("BulletController", [](auto& t) {
  t.template Base<ProjectileController>();
  t.Field("speed", &BulletController::speed);
  t.Field("content", &BulletController::content);
});
