/*
 * Turns the object towards its target on every update, and does nothing while there is no target.
 */
#include "game/core/LookAt.h"

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

void LookAt::Awake() {
  // The camera is looked up only here, so a main camera that appears later is not picked up.
  if (!target)
    if (engine::Camera* cam = engine::Camera::main()) target = &cam->transform();
}

void LookAt::Update() {
  if (!target) return;
  engine::Transform& self = transform();
  engine::Vector3 forward = target->position() - self.position();
  self.SetRotation(engine::Quaternion::LookRotation(forward, target->up()) * engine::Quaternion::Euler(rotation));
}

static engine::TypeRegistration<LookAt> registration("LookAt", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("target", &LookAt::target);
  t.Field("rotation", &LookAt::rotation);
});
