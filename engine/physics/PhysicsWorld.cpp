/*
 * Fronts the physics rooms: it passes registration, stepping, settings and queries on to the
 * objects in Impl, which share one Bullet world. PhysicsStep carries the scene in, simulates,
 * writes poses back, completes postponed removals and then reports contacts. While `stepping` is
 * set, additions are refused with an error and collider and body removals are postponed. Contact
 * reports run after that flag is cleared, so they may change the world but may not start another
 * step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterSweep.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReports.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The rooms, each with one job, around the library's world they share.
struct PhysicsWorld::Impl {
  // Declaration order matters: the members below are built with references to this one and to each
  // other, and are destroyed in reverse, so the library's world is made first and goes last.
  BulletWorld bullet;
  JointSet joints{bullet.world};
  PhysicsBodies bodies{bullet, joints};
  // Joints and bodies need each other. Bodies gets the joints when constructed; the link back is
  // set here, once all members exist.
  Impl() { joints.SetBodies(bodies); }
  ContactReports contacts{bullet};
  PhysicsQueries queries{bullet};
  CharacterSweep sweep{bullet, bodies};
  // Held from carrying the scene in until the simulated poses are written
  // back: the lists and the library's world are being walked.
  bool stepping = false;
  // Reporting the step's contacts: the step is not over yet.
  bool reporting = false;
  // Running totals over the steps taken, not the time of the last one.
  StepTime time;
};

namespace {

// What the caller should do instead of changing bodies inside the step.
void RefuseDuringStep(const Component& who, const char* change, const char* outcome) {
  // Only logs; the caller decides what follows. The add methods return at once, while the remove
  // methods go on and pass `stepping` along as the deferred flag.
  Log::Error("Physics: '" + who.sceneObject().Path() + "' " + change +
             " while the physics step runs; change colliders, rigid bodies and joints from Update, FixedUpdate "
             "or a contact report instead (" + outcome + ")");
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // Without settings the library world's starting gravity and matrix stay. The matrix can be
  // written directly here, because no collider has been registered that would need a rebuild.
  if (ProjectSettings* settings = ProjectSettings::LoadAndNameLayers()) {
    settings->Apply(impl_->bullet.matrix);
    SetGravity(settings->gravity);
  }
}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::stepping() const { return impl_->stepping; }

void PhysicsWorld::AddCollider(Collider& c) {
  if (impl_->stepping) return RefuseDuringStep(c, "added a collider", "it takes no part until enabled again");
  impl_->bodies.AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (impl_->stepping) RefuseDuringStep(c, "took a collider out", "it leaves once the step is done");
  // Ids start at 1, so 0 can stand for a collider that had no entry. The contact pairs are dropped
  // right away, even when the library's side stays until FinishLeaving.
  if (std::uint32_t id = impl_->bodies.RemoveCollider(c, impl_->stepping)) impl_->contacts.DropPairsOf(id);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (impl_->stepping) return RefuseDuringStep(rb, "added a rigid body", "it takes no part until enabled again");
  impl_->bodies.AddBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (impl_->stepping) RefuseDuringStep(rb, "took a rigid body out", "it leaves once the step is done");
  impl_->bodies.RemoveBody(rb, impl_->stepping);
}

void PhysicsWorld::AddJoint(Joint& j) {
  if (impl_->stepping) return RefuseDuringStep(j, "added a joint", "it takes no part until enabled again");
  impl_->joints.Add(j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
  // Joints are made only after the colliders' code has run, so taking one
  // out here is safe even inside the step.
  impl_->joints.Remove(j);
}

void PhysicsWorld::PhysicsStep(float dt) {
  // NaN compares false with `dt <= 0`, so the finite test is what stops it.
  if (dt <= 0 || !std::isfinite(dt)) return;
  // Two flags, because a contact report may add and remove objects while a step started from one
  // must still be refused.
  if (impl_->stepping || impl_->reporting) {
    Log::Error("Physics: a physics step was asked for inside the step; it is skipped");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  impl_->stepping = true;
  // Bodies go before joints, so that joints meet bodies whose poses and settings are already up to
  // date.
  impl_->bodies.Sync(true, dt);
  impl_->joints.Sync();
  impl_->contacts.ForgetTriggerContacts();
  const Clock::time_point library = Clock::now();
  // Zero substeps makes Bullet advance by the whole dt in one go. With its default of fixed 1/60 s
  // substeps, a dt of 0.02 would simulate about 0.0167 and keep the rest for a later call.
  impl_->bullet.world.stepSimulation(dt, 0);
  const Clock::time_point libraryDone = Clock::now();
  impl_->bodies.WriteBack();
  impl_->stepping = false;
  // Must wait until the simulation and WriteBack are done with the lists, and comes before the
  // reports, so that game code there meets a world without half-removed objects.
  impl_->bodies.FinishLeaving();
  // The reports come after the lock: game code there may change anything.
  impl_->reporting = true;
  impl_->contacts.Report();
  impl_->reporting = false;
  // Covers the whole step, contact reports included; librarySeconds covers stepSimulation alone.
  impl_->time.seconds += std::chrono::duration<double>(Clock::now() - start).count();
  impl_->time.librarySeconds += std::chrono::duration<double>(libraryDone - library).count();
}

const PhysicsWorld::StepTime& PhysicsWorld::stepTime() const { return impl_->time; }

void PhysicsWorld::SyncTransforms() {
  if (impl_->stepping) return;
  // Passing false has the boxes of moved objects made now, since no step follows to make them and
  // queries find objects by their boxes.
  impl_->bodies.Sync(false);
}

std::size_t PhysicsWorld::jointCount() const { return impl_->joints.builtCount(); }

Vector3 PhysicsWorld::gravity() const { return Ev(impl_->bullet.world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (!Finite(g)) {
    Log::Warning("Physics: gravity must be a finite vector; unchanged");
    return;
  }
  impl_->bullet.world.setGravity(Bt(g));
  // Bullet bodies each hold their own gravity, so setting the world's value is not enough.
  // ApplyGravity takes no vector, so the world's value is set before it.
  impl_->bodies.ApplyGravity();
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->bullet.LayersCollide(a, b); }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // The numbers serve as both row index and shift count, and shifting a 32-bit value by 32 or more
  // is undefined.
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics: layer numbers run from 0 to 31; got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // An unchanged verdict ends here, which spares the rebuild of every collider.
  if (collide == impl_->bullet.LayersCollide(a, b)) return;
  unsigned* matrix = impl_->bullet.matrix;
  if (collide) {
    // The matrix is kept symmetric: for layers 3 and 5, row 3 gets bit 5 (value 32) and row 5 gets
    // bit 3 (value 8). Setting or clearing only one side would make the verdict depend on the
    // order of the pair.
    matrix[a] |= 1u << b;
    matrix[b] |= 1u << a;
  } else {
    matrix[a] &= ~(1u << b);
    matrix[b] &= ~(1u << a);
  }
  // Pairs already found keep their verdict; build everything again so that
  // the new matrix counts from the next step.
  impl_->bodies.RebuildAll();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all,
                           const Collider* only) {
  // queriesHitTriggers can be changed between calls, so it is copied in before each query;
  // UseGlobal then follows its present value.
  impl_->queries.hitTriggers = queriesHitTriggers;
  return impl_->queries.Raycast(origin, direction, maxDistance, layerMask, triggers, nearest, all, only);
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                                std::span<Collider*> results, std::vector<Collider*>* all) {
  impl_->queries.hitTriggers = queriesHitTriggers;
  return impl_->queries.OverlapSphere(position, radius, layerMask, triggers, results, all);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             int layerMask, QueryTriggerInteraction triggers, std::span<Collider*> results,
                             std::vector<Collider*>* all) {
  impl_->queries.hitTriggers = queriesHitTriggers;
  return impl_->queries.OverlapBox(center, halfExtents, orientation, layerMask, triggers, results, all);
}

int PhysicsWorld::MoveCharacter(CharacterController& cc, const Vector3& motion) { return impl_->sweep.Move(cc, motion); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->bodies.colliderCount(); }
std::size_t PhysicsWorld::activePairCount() const { return impl_->contacts.activePairCount(); }

}  // namespace engine
