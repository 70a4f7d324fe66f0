#include "game/arcade/StackSwayController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void StackSwayController::Start() {
  engine::Transform* base = transform().parent();
  lastPosition = base ? base->position() : transform().position();
}

void StackSwayController::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  engine::Transform* base = transform().parent();
  if (!base) return;
  Vector3 position = base->position();
  Vector3 velocity = (position - lastPosition) / dt;
  Vector3 acceleration = (velocity - lastVelocity) / dt;
  lastPosition = position;
  lastVelocity = velocity;
  acceleration.y = 0;

  // The lean the acceleration asks for, as a horizontal offset per unit of height.
  const float maxTan = std::tan(maxLean * 0.017453292f);
  Vector3 wanted = acceleration * (-std::tan(leanPerAcceleration * 0.017453292f));
  if (wanted.magnitude() > maxTan) wanted = wanted.normalized() * maxTan;
  // Semi-implicit spring step: stable at the frame rates we run at.
  leanVelocity = leanVelocity + ((wanted - lean) * stiffness - leanVelocity * damping) * dt;
  lean = lean + leanVelocity * dt;
  if (lean.magnitude() > maxTan) lean = lean.normalized() * maxTan;

  Vector3 axis = Vector3(lean.x, 1, lean.z).normalized();
  // The base's z axis is the pole: it points up the column.
  Vector3 facing = base->forward();
  facing.y = 0;
  if (facing.magnitude() < 1e-4f) facing = Vector3::forward();
  transform().SetRotation(engine::Quaternion::LookRotation(axis, -facing));
}

static engine::TypeRegistration<StackSwayController> registration("StackSwayController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("leanPerAcceleration", &StackSwayController::leanPerAcceleration);
  t.Field("maxLean", &StackSwayController::maxLean);
  t.Field("stiffness", &StackSwayController::stiffness);
  t.Field("damping", &StackSwayController::damping);
});
