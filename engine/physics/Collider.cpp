/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it. ShapePose gives
 * the shape's world frame, and bounds builds on it by turning the subclass's LocalBounds into a
 * world box. Raycast goes through the physics world and finds nothing while the collider has no
 * entry there.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  // A character is never reported as moving with a rigid body, even when an ancestor has one.
  if (shapeKind() == ColliderShape::Character) return nullptr;
  for (SceneObject* o = &sceneObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

bool Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
  Transform& t = transform();
  // A character stays upright: its centre is scaled but not rotated, so turning the object does
  // not swing the shape around.
  if (shapeKind() == ColliderShape::Character) {
    position = t.position() + Vector3::Scale(centerOffset(), t.lossyScale());
    rotation = Quaternion::identity();
  } else {
    position = t.TransformPoint(centerOffset());
    rotation = t.rotation();
  }
  auto finite = [](float f) { return std::isfinite(f); };
  return finite(position.x) && finite(position.y) && finite(position.z) && finite(rotation.x) &&
         finite(rotation.y) && finite(rotation.z) && finite(rotation.w);
}

Bounds Collider::bounds() const {
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  Bounds local = LocalBounds();
  Vector3 ax = q * Vector3::right(), ay = q * Vector3::up(), az = q * Vector3::forward();
  Vector3 e = local.extents;
  // Absolute values keep the box axis-aligned and large enough: extents (2, 1, 1) turned 90
  // degrees about z become (1, 2, 1).
  Vector3 world(std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
                std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
                std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z);
  Bounds b;
  b.center = p + q * local.center;
  b.extents = world;
  return b;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!entry_) return false;
  return World::Current().System<PhysicsWorld>().Raycast(ray.origin, ray.direction, maxDistance, -1,
                                                         QueryTriggerInteraction::Collide, &hit, nullptr, this);
}

float Collider::Repaired(float value, const char* field, float minimum) const {
  float fixed = value;
  if (!std::isfinite(fixed)) fixed = minimum;
  else if (fixed < 0) fixed = -fixed;
  if (fixed < minimum) fixed = minimum;
  // With a minimum of 0, -2 becomes 2 and warns; a value from zero up to the minimum is raised
  // silently. The flag is shared by all fields of this collider.
  if (fixed != value && !warned_ && !(value >= 0 && value < minimum)) {
    warned_ = true;
    Log::Warning(std::string("Physics: ") + kindName() + " on '" + sceneObject().Path() + "' has " + field + " " +
                 std::to_string(value) + "; using " + std::to_string(fixed));
  }
  return fixed;
}

void Collider::OnEnable() { World::Current().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  // Unlike OnEnable, this accepts that there may be no physics world to leave.
  if (auto* w = World::Current().FindSystem<PhysicsWorld>()) w->RemoveCollider(*this);
}

static TypeRegistration<Collider> registration("Collider", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("isTrigger", &Collider::isTrigger);
});

}  // namespace engine
