#pragma once
// The bodies room of the physics world: the library's side of every
// registered collider and rigid body, built and rebuilt from the components,
// and carried between the scene and the simulation. Before a step only what
// moved (a watched transform told us) has its pose carried in; the settings
// the components keep in plain fields are compared every step, which costs a
// few loads per collider and no transform math. Colliders without a
// dynamic body (static ones, kinematic ones, character bodies) that stand
// still rest (the library's sleeping state) from their second still step:
// the step makes no box for them, works out no velocity and runs no contact
// test between two resting objects (their last contacts are kept), so a
// level full of still gates and enemies costs the step only what moves.
// Anything made or placed is awake again for its next steps.
// Included only by the physics sources.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/JointSet.h"
#include "engine/scene/Transform.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsBodies;

// One watched transform and the colliders on its object.
struct WatchedTransform : TransformWatcher {
  PhysicsBodies* bodies = nullptr;
  Transform* transform = nullptr;
  std::vector<PhysicsEntry*> entries;
  TransformWatcher* next = nullptr;  // the watcher found there, told as well
  bool moved = false;
  void TransformChanged(Transform& t) override;
};

class PhysicsBodies {
 public:
  PhysicsBodies(BulletWorld& bullet, JointSet& joints) : bullet_(bullet), joints_(joints) {}
  ~PhysicsBodies();
  PhysicsBodies(const PhysicsBodies&) = delete;
  PhysicsBodies& operator=(const PhysicsBodies&) = delete;

  void AddCollider(Collider& c);
  // Takes the collider out; returns its entry's id so that its contacts can
  // be forgotten. While `deferred`, the library's side stays until
  // FinishLeaving (the step is walking it).
  std::uint32_t RemoveCollider(Collider& c, bool deferred);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb, bool deferred);
  // Completes the removals made while the step held the world.
  void FinishLeaving();

  // Carries into the simulation what changed since the last call. Right
  // before a step, the boxes of moving objects are left to the step, which
  // makes them anyway; for queries they are made now.
  void Sync(bool beforeStep, float dt = 0);
  // Writes the simulated bodies' poses to their transforms.
  void WriteBack();
  // Builds every collider again (the layer matrix changed).
  void RebuildAll();
  void ApplyGravity();

  std::size_t colliderCount() const { return entries_.size(); }
  // Carries a character body's own changes in before it moves itself.
  void SyncEntry(PhysicsEntry& e);
  // A moving object that was placed (by its sync or a character move) takes
  // part in the next steps in full.
  void Wake(btCollisionObject& o, int& stillSteps);
  // Brings a parked body into the library's world (a joint holds a simulated
  // body to it), moving as it did over the last step.
  void Unpark(PhysicsBody& b);
  // A body's velocities: the library's, or for a parked body what its last
  // two poses make of them.
  static void Velocities(const PhysicsBody& b, btVector3& linear, btVector3& angular);

 private:
  friend struct WatchedTransform;
  std::unique_ptr<btCollisionShape> MakeShape(PhysicsEntry& e);
  PhysicsBody* FindBody(Collider& c);
  void RemoveFromWorld(PhysicsEntry& e);
  void Build(PhysicsEntry& e);
  void ApplySettings(PhysicsBody& b);
  void RebuildBody(PhysicsBody& b);
  void DestroyEntry(PhysicsEntry& e);
  void DestroyBody(PhysicsBody& b, SceneObject* obj);
  void Reattach(SceneObject& obj);
  void SyncBody(PhysicsBody& b);
  void SyncPose(PhysicsEntry& e);
  bool FieldsChanged(const PhysicsEntry& e) const;
  void UpdateBox(btCollisionObject* o);
  void Rest(btCollisionObject& o, int& stillSteps, bool body);
  // Wakes the dynamic bodies touching `o` (it leaves or moves away).
  void WakeTouching(const btCollisionObject& o);
  void Watch(PhysicsEntry& e);
  void Unwatch(PhysicsEntry& e);

  BulletWorld& bullet_;
  JointSet& joints_;
  std::vector<std::unique_ptr<PhysicsEntry>> entries_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::unordered_map<const Transform*, std::unique_ptr<WatchedTransform>> watched_;
  std::vector<WatchedTransform*> moved_;
  std::vector<std::pair<int, PhysicsBody*>> writeOrder_;  // WriteBack's, kept between steps
  std::vector<std::unique_ptr<WatchedTransform>> retired_;  // left while listed as moved
  // Taken out while the step held the world.
  std::vector<std::unique_ptr<PhysicsEntry>> leavingEntries_;
  std::vector<std::unique_ptr<PhysicsBody>> leavingBodies_;
  std::uint32_t nextId_ = 1;
  bool beforeStep_ = false;
  float stepSeconds_ = 0.02f;
};

}  // namespace engine
