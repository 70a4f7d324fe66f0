#pragma once
// The joints of a physics world and their constraints in the simulation. A
// constraint is made once both bodies are in the world, taken out before
// either body is rebuilt or removed, and made again (with the same rest) at
// the next step. A joint between two kinematic bodies of which one is parked
// (a living figure's bones) holds nothing and waits, its rest already taken.
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace engine {

class Joint;
class PhysicsBodies;

class JointSet {
 public:
  explicit JointSet(btDiscreteDynamicsWorld& world) : world_(world) {}
  ~JointSet();
  // The bodies room, asked to bring a parked body into the world when a
  // joint holds a simulated body to it.
  void SetBodies(PhysicsBodies& bodies) { bodies_ = &bodies; }

  void Add(Joint& joint);
  void Remove(Joint& joint);
  // Called before `body` leaves the simulation: its constraints go with it.
  void DetachBody(const btRigidBody& body);
  // Makes the constraints that are missing (before each step).
  void Sync();
  void Clear();
  std::size_t builtCount() const;

 private:
  struct Entry {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    const btRigidBody* own = nullptr;
    const btRigidBody* other = nullptr;
    bool warned = false;
  };
  void Drop(Entry& e);
  void Build(Entry& e);

  btDiscreteDynamicsWorld& world_;
  PhysicsBodies* bodies_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace engine
