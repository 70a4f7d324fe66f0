#pragma once
// A joint that turns about one axis (a knee, an elbow, a door), optionally
// between two angles in degrees measured from its rest.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -90;
  float maxAngle = 90;

  // Degrees the joint is turned from its rest about its axis (0 before it joins).
  float angle() const;

  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                                    const btTransform& otherFrame) const override;
  Vector3 libraryAxis() const override { return Vector3(0, 0, 1); }
};

}  // namespace engine
