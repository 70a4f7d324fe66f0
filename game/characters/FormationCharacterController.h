#pragma once
// A formation member: where its formation wants it and which way to face,
// and the transforms placed and turned when the formation sets it at once.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}
class FormationController;

class FormationCharacterController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> positionTransform;
  engine::Ref<engine::Transform> rotationTransform;

  engine::Vector3 targetPosition() const { return targetPosition_; }
  void SetTargetPosition(const engine::Vector3& p) { targetPosition_ = p; }
  engine::Vector3 targetDirection() const { return targetDirection_; }
  void SetTargetDirection(const engine::Vector3& d) { targetDirection_ = d; }
  FormationController* formation() const { return formation_.get(); }
  void SetFormation(FormationController* f);

 private:
  engine::Vector3 targetPosition_;
  engine::Vector3 targetDirection_;
  engine::Ref<FormationController> formation_;
};
