#pragma once
// What the physics world keeps per collider and per rigid body. Included
// only by the physics sources; the library's types stay forward-declared.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTriangleIndexVertexArray;
class btStridingMeshInterface;

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct PhysicsBody;
struct WatchedTransform;

struct PhysicsEntry {
  // None once the collider has left while the step held the world (the
  // entry goes after the step).
  Collider* collider = nullptr;
  SceneObject* owner = nullptr;                // the collider's object
  WatchedTransform* watch = nullptr;           // tells the world when the object moved
  std::size_t slot = 0;                        // place in the world's list
  std::uint32_t id = 0;                        // stable while registered; orders reports and query results
  btCollisionObject* object = nullptr;         // own object, or the body's when primary
  std::unique_ptr<btCollisionObject> own;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> innerShape;  // unscaled triangle mesh under a scaled one
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  PhysicsBody* body = nullptr;
  bool primary = false;
  bool character = false;
  // What the Bullet side was built from, to notice changes.
  bool trigger = false;
  int layer = 0;
  unsigned long long shapeKey = 0;
  // The collider's shape fields as they were built (see Collider::ShapeFields).
  const unsigned char* fieldSource = nullptr;
  unsigned char fields[32] = {};
  std::size_t fieldSize = 0;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  bool warnedPose = false;
  bool inWorld = false;
  // Steps since the entry's own object was made or last moved; it rests
  // from the second still step on (see PhysicsBodies::Rest).
  int stillSteps = 0;
};

struct PhysicsBody {
  // None once the body has left while the step held the world.
  Rigidbody* rb = nullptr;
  std::size_t slot = 0;  // place in the world's list
  std::unique_ptr<btRigidBody> bt;
  std::unique_ptr<btCollisionShape> placeholder;  // shape of a body without colliders
  PhysicsEntry* primary = nullptr;
  Vector3 offset;  // world-scaled centre of the primary shape in the object's frame
  // The transform pose when last read or written, to notice teleports.
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  // Settings the Bullet body was built with.
  float mass = 1;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0, angularDrag = 0;
  int constraints = 0;
  bool hasTargetPosition = false, hasTargetRotation = false;
  Vector3 targetPosition;
  Quaternion targetRotation = Quaternion::identity();
  bool warnedPose = false;
  int stillSteps = 0;  // as the entry's, for a kinematic body
  // A kinematic body without a shape (a ragdoll's bone while animated)
  // touches nothing and holds nothing: it stays out of the library's world,
  // and only its poses at the last two steps are kept (`position` and
  // `lastPosition`), for the velocity it reports and hands on when it turns
  // dynamic. A joint to a simulated body brings it into the world.
  bool parked = false;
  bool inWorld = false;
  Vector3 lastPosition;
  Quaternion lastRotation = Quaternion::identity();
  float stepSeconds = 0.02f;  // between those two poses
  // A dynamic body asleep whose resting pose has been written to its transform.
  bool restWritten = false;
};

}  // namespace engine
