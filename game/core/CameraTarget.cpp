/*
 * Copies the target's z, and its x or y where chosen, onto its own transform at each physics step.
 * Awake must run first, since FixedUpdate does nothing while myTransform is empty.
 */
#include "game/core/CameraTarget.h"

#include "engine/data/Reflect.h"

void CameraTarget::SetFollow(bool x, bool y, bool z) {
  followX = x;
  followY = y;
  followZ = z;
}

void CameraTarget::SetTarget(engine::Transform* newTarget) { target = newTarget; }

void CameraTarget::Awake() { myTransform = &transform(); }

void CameraTarget::FixedUpdate() {
  if (!target || !myTransform) return;
  // With only followX set, a point at (1, 2, 3) and a target at (4, 5, 6) give (4, 2, 6).
  engine::Vector3 own = myTransform->position(), t = target->position();
  // Forward motion is always followed: the rig exists to keep up with the run.
  myTransform->SetPosition(engine::Vector3(followX ? t.x : own.x, followY ? t.y : own.y, t.z));
}

static engine::TypeRegistration<CameraTarget> registration("CameraTarget", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("target", &CameraTarget::target);
  t.Field("followX", &CameraTarget::followX);
  t.Field("followY", &CameraTarget::followY);
  t.Field("followZ", &CameraTarget::followZ);
  t.Method("SetTarget", 1, [](CameraTarget& self, const engine::MethodArg& arg) {
    self.SetTarget(engine::ConvertArg<engine::Transform*>(arg));
  });
});
