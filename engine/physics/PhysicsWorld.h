#pragma once
// The physics world of a running game, on the rigid-body library: colliders
// and bodies register here while active. Each physics step it carries what
// moved or changed into the simulation, steps it, writes simulated poses back
// and sends trigger and collision reports. Created on first use through
// World::System<PhysicsWorld>(), which also reads the project settings.
//
// The work is done in rooms, one job each: PhysicsBodies (the library's side
// of colliders and bodies, and the sync), ContactReports, PhysicsQueries and
// CharacterSweep. From the sync to the write-back the step holds the world:
// adding a collider, body or joint then is refused with a message, and one
// taken out leaves once the step is done.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Collider;
class CharacterController;
class Joint;
class Rigidbody;
struct PhysicsBody;

class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  int order() const override { return -100; }
  void PhysicsStep(float fixedDeltaTime) override;

  // Whether the step holds the world now.
  bool stepping() const;

  // Called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  // Joints join at the next step once their bodies are in the world.
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);

  // Settings.
  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers = true;
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  // Queries (see Physics).
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all,
               const Collider* only = nullptr);
  int OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                    std::span<Collider*> results, std::vector<Collider*>* all);
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                 QueryTriggerInteraction triggers, std::span<Collider*> results, std::vector<Collider*>* all);
  void SyncTransforms();

  // The character body's sweep-and-slide move (see CharacterController).
  int MoveCharacter(CharacterController& cc, const Vector3& motion);

  // Rigid body state, used by Rigidbody.
  Vector3 BodyVelocity(const PhysicsBody& b) const;
  void SetBodyVelocity(PhysicsBody& b, const Vector3& v);
  Vector3 BodyAngularVelocity(const PhysicsBody& b) const;
  void SetBodyAngularVelocity(PhysicsBody& b, const Vector3& v);
  void AddBodyForce(PhysicsBody& b, const Vector3& f, ForceMode mode, const Vector3* atPosition);
  void AddBodyTorque(PhysicsBody& b, const Vector3& t, ForceMode mode);
  void BodyPose(const PhysicsBody& b, Vector3& position, Quaternion& rotation) const;
  void MoveBody(PhysicsBody& b, const Vector3* position, const Quaternion* rotation);
  bool BodyAsleep(const PhysicsBody& b) const;
  void WakeBody(PhysicsBody& b);

  // Counts for tests and benchmarks.
  std::size_t colliderCount() const;
  std::size_t activePairCount() const;
  // Joints whose constraint is in the simulation.
  std::size_t jointCount() const;
  // Time spent in the steps so far, and the part of it inside the library's
  // own step (the rest is ours: sync, write-back, reports).
  struct StepTime {
    double seconds = 0;
    double librarySeconds = 0;
  };
  const StepTime& stepTime() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
