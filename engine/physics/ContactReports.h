#pragma once
// The contact reports room of the physics world: after each step the pairs
// touching now are compared with those of the step before, and each side
// hears Enter or Stay (in pair order), then Exit. Pairs are kept in a list
// sorted by their key, so that comparing two steps is one walk over both.
// Included only by the physics sources.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Component;
class SceneObject;

class ContactReports {
 public:
  explicit ContactReports(BulletWorld& bullet) : bullet_(bullet) {}

  // Makes trigger pairs find their contacts afresh in the coming step.
  void ForgetTriggerContacts();
  // Compares this step's contacts with the last step's and tells the colliders.
  void Report();
  // A collider left: its pairs end without an Exit.
  void DropPairsOf(std::uint32_t id);
  std::size_t activePairCount() const;

 private:
  struct Pair {
    std::uint64_t key = 0;
    Ref<Collider> a, b;  // a has the lower id
    bool trigger = false;
    bool dropped = false;
  };
  struct Touch {
    std::uint64_t key;
    PhysicsEntry* a;
    PhysicsEntry* b;
    const btPersistentManifold* manifold;
  };
  enum class Kind { Enter, Stay, Exit };

  void Dispatch(const Pair& p, Kind kind, Collision* sides);
  void Tell(Collider& self, const Ref<Collider>& other, Kind kind, Collision* collision);
  // Fills `col` afresh (its contact list keeps its room).
  static void MakeCollision(const Pair& p, int side, const btPersistentManifold* m, Collision& col);

  BulletWorld& bullet_;
  std::vector<Pair> pairs_;  // touching at the last step, by key
  // Scratch lists kept between steps so that a step allocates nothing new.
  std::vector<Touch> touches_;
  std::vector<Kind> kinds_;
  std::vector<Pair> nextPairs_;
  std::vector<Pair> exits_;
  std::vector<int> slots_;
  // Both sides' reports of each colliding pair; kept, with their contact
  // lists' room, from step to step.
  std::vector<std::array<Collision, 2>> collisions_;
  std::vector<Ref<Component>> told_;
};

}  // namespace engine
