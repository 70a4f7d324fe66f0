#pragma once
// A body the physics world moves: dynamic (gravity, forces, contacts) or
// kinematic (moved by its transform or MovePosition, pushing dynamic bodies).
// Its shape is the first solid collider on its own object; other colliders on
// the object and on its children move with it and count as its own for
// trigger reports. Setting-fields take effect at the next physics step.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/scene/Component.h"

namespace engine {

struct PhysicsBody;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = ConstraintsNone;  // RigidbodyConstraints bits

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& v);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

  // The body's pose in the simulation (the transform's until the first step).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body to the pose at the next physics step (kinematic bodies
  // sweep there and push what they meet; dynamic ones are placed).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // A dynamic body that has rested (with all it touches) for two seconds
  // falls asleep: the step leaves it alone until something moves it, pushes
  // it, touches it or changes it. Kinematic bodies never count as asleep.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  PhysicsBody* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  friend class PhysicsBodies;
  PhysicsBody* body_ = nullptr;
  // Kept while the body is out of the world, handed over when it joins.
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace engine
