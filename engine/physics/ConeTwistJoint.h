#pragma once
// A ball joint with limits (a shoulder, a hip, a neck): the limb along
// `axis` may swing inside a cone of `swingLimit1` and `swingLimit2` degrees
// (about the two axes across it) and twist about itself by `twistLimit`.
#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint : public Joint {
 public:
  float swingLimit1 = 45;
  float swingLimit2 = 45;
  float twistLimit = 20;

  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                                    const btTransform& otherFrame) const override;
  Vector3 libraryAxis() const override { return Vector3(1, 0, 0); }
};

}  // namespace engine
