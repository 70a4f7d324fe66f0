/*
 * Eases point_ towards the target and places the camera at point_ plus the offset measured in
 * Start. Snap and LateUpdate share point_ and velocity_, and do nothing until Start has found a
 * target and set started_.
 */
#include "game/core/CameraFollow.h"

#include <limits>

#include "engine/data/Reflect.h"
#include "engine/scene/Time.h"

void CameraFollow::Start() {
  if (!target && transform().parent()) target = transform().parent();
  if (!target) return;
  offset_ = transform().position() - target->position();
  started_ = true;
  Snap();
}

void CameraFollow::Snap() {
  if (!target || !started_) return;
  point_ = target->position();
  // Speed kept from before the cut would push the view off the point again on the next frame.
  velocity_ = engine::Vector3::zero();
  transform().SetPosition(point_ + offset_);
}

void CameraFollow::LateUpdate() {
  if (!target || !started_) return;
  point_ = engine::Vector3::SmoothDamp(point_, target->position(), velocity_, smoothTime,
                                       std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
  // Written every frame: a parent that moved would otherwise carry the camera off the eased place.
  transform().SetPosition(point_ + offset_);
}

static engine::TypeRegistration<CameraFollow> registration("CameraFollow", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("target", &CameraFollow::target);
  t.Field("smoothTime", &CameraFollow::smoothTime);
  t.Method("Snap", &CameraFollow::Snap);
});
