/*
 * Adds a joint to the physics world while it is enabled and registers its editable fields; the
 * rest frames are not among them.
 */
#include "engine/physics/Joint.h"

#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

void Joint::OnEnable() { World::Current().System<PhysicsWorld>().AddJoint(*this); }

void Joint::OnDisable() {
  // A null result means there is no physics world to leave.
  if (auto* w = World::Current().FindSystem<PhysicsWorld>()) w->RemoveJoint(*this);
}

static TypeRegistration<Joint> registration("Joint", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("connectedBody", &Joint::connectedBody);
  t.Field("anchor", &Joint::anchor);
  t.Field("axis", &Joint::axis);
  t.Field("enableCollision", &Joint::enableCollision);
});

}  // namespace engine
