#include "engine/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

std::unique_ptr<btTypedConstraint> ConeTwistJoint::MakeConstraint(btRigidBody& own, btRigidBody* other,
                                                                  const btTransform& ownFrame,
                                                                  const btTransform& otherFrame) const {
  // A joint to the world holds on to the library's fixed body, whose frame is the world's.
  auto c = std::make_unique<btConeTwistConstraint>(own, other ? *other : btTypedConstraint::getFixedBody(), ownFrame, otherFrame);
  // The library's swing spans are about the frame's z and y axes, the twist about x (the limb).
  c->setLimit(swingLimit1 * Mathf::Deg2Rad, swingLimit2 * Mathf::Deg2Rad, twistLimit * Mathf::Deg2Rad);
  return c;
}

static TypeRegistration<ConeTwistJoint> registration("ConeTwistJoint", [](auto& t) {
  t.template Base<Joint>();
  t.Field("swingLimit1", &ConeTwistJoint::swingLimit1);
  t.Field("swingLimit2", &ConeTwistJoint::swingLimit2);
  t.Field("twistLimit", &ConeTwistJoint::twistLimit);
});

}  // namespace engine
