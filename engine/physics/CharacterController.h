#pragma once
// The kinematic character body: an upright capsule moved only by Move. It
// slides along walls, climbs steps up to stepOffset and slopes up to
// slopeLimit, and reports what it touched. For other bodies it is a solid
// kinematic capsule, and it counts as a rigid body for trigger reports.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEnums.h"

namespace engine {

class CharacterController : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;
  bool detectCollisions = true;

  ColliderShape shapeKind() const override { return ColliderShape::Character; }
  const char* kindName() const override { return "CharacterController"; }
  Vector3 ClosestPoint(const Vector3& position) const override;
  Vector3 centerOffset() const override { return center; }
  FieldBytes ShapeFields() const override {
    const auto* begin = reinterpret_cast<const unsigned char*>(&center);
    return {begin, static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&height + 1) - begin)};
  }
  unsigned long long ShapeKey() const override;

  // Moves by `motion` (world units), sliding along what it meets; returns and
  // keeps the sides that touched something. Does nothing while disabled.
  int Move(const Vector3& motion);
  // Move with motion = speed × the frame's delta time, plus gravity's pull to stay grounded.
  bool SimpleMove(const Vector3& speed);
  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  int collisionFlags() const { return flags_; }
  // Displacement of the last Move divided by the time since the one before.
  Vector3 velocity() const { return velocity_; }

  float worldRadius() const;
  float worldHeight() const;

 protected:
  Bounds LocalBounds() const override;

 private:
  int flags_ = CollisionNone;
  Vector3 velocity_;
  double lastMoveTime_ = -1;
};

}  // namespace engine
