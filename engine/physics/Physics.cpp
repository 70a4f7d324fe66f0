/*
 * Forwards static calls to the physics system of the current world and keeps no state of its own.
 * The ray casts share one world call and differ in where the result goes: a single hit, a list, or
 * just the returned bool. The overlap tests likewise fill either a caller's buffer or a vector.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Looked up anew on each call, so that a call reaches whichever world is current at that moment;
// don't keep the reference across a change of world.
PhysicsWorld& W() { return World::Current().System<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return W().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return W().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // With both outputs null, the returned bool is all the caller learns.
  return W().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  // The single-hit output stays null here; the hits are collected in the list.
  W().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, nullptr, &out);
  return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  return W().OverlapSphere(position, radius, layerMask, triggers, results, nullptr);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers) {
  // The orientation moves ahead of the mask here: it has a default value, so the public signature
  // puts it after the buffer.
  return W().OverlapBox(center, halfExtents, orientation, layerMask, triggers, results, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // The empty span fills the buffer's place; the colliders go to the vector.
  W().OverlapSphere(position, radius, layerMask, triggers, {}, &out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  W().OverlapBox(center, halfExtents, orientation, layerMask, triggers, {}, &out);
  return out;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  // One slot is enough, as only a count above zero matters; the pointer itself is never read.
  Collider* one[1];
  return W().OverlapSphere(position, radius, layerMask, triggers, one, nullptr) > 0;
}

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { W().queriesHitTriggers = on; }
// The world keeps which layers do collide, so the flag is inverted here and again when read:
// ignore = true stores false, and GetIgnoreLayerCollision turns that back into true.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().SetLayersCollide(a, b, !ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !W().LayersCollide(a, b); }
// Needed between moving a transform in code and a query that must see the new pose before the next
// step.
void Physics::SyncTransforms() { W().SyncTransforms(); }

}  // namespace engine
