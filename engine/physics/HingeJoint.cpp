#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

float HingeJoint::angle() const {
  if (!hasRest) return 0;
  const Quaternion other = connectedBody ? connectedBody->transform().rotation() : Quaternion::identity();
  const Quaternion d = Quaternion::Inverse(other * restRotationOther) * (transform().rotation() * restRotationOwn);
  // The turn about the frame's z axis, which the rest frames put on `axis`.
  return 2 * std::atan2(d.z, d.w) * Mathf::Rad2Deg;
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, btRigidBody* other,
                                                              const btTransform& ownFrame,
                                                              const btTransform& otherFrame) const {
  // A joint to the world holds on to the library's fixed body, whose frame is the world's.
  auto c = std::make_unique<btHingeConstraint>(own, other ? *other : btTypedConstraint::getFixedBody(), ownFrame, otherFrame);
  // The library measures the angle as angle() does (from the rest, about the frame's z).
  if (useLimits) c->setLimit(minAngle * Mathf::Deg2Rad, maxAngle * Mathf::Deg2Rad);
  return c;
}

static TypeRegistration<HingeJoint> registration("HingeJoint", [](auto& t) {
  t.template Base<Joint>();
  t.Field("useLimits", &HingeJoint::useLimits);
  t.Field("minAngle", &HingeJoint::minAngle);
  t.Field("maxAngle", &HingeJoint::maxAngle);
});

}  // namespace engine
