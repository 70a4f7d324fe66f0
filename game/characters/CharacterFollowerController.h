#pragma once
// Trails a leader at an offset in the leader's frame (one unit behind by
// default), smoothing position and heading, and retargets only when the
// leader has moved minMove since the last time, so small steps of the
// leader do not make the follower twitch. While Wait is set it goes to
// waitPosition instead.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

class CharacterFollowerController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> positionTransform;
  engine::Ref<engine::Transform> rotationTransform;
  float minMove = 1;
  engine::Vector3 followOffset{0, 0, -1};
  float smoothing = 0.6f;  // seconds
  engine::Ref<engine::Transform> waitPosition;
  engine::Vector3 targetPosition;
  float targetAngle = 0;
  engine::Vector3 targetRotation;
  engine::Vector3 lastPosition;
  engine::Vector3 positionVelocity;
  float rotationVelocity = 0;

  bool Wait() const { return wait_; }
  void SetWait(bool value) { wait_ = value; }

  void SetTransforms(engine::Transform* position, engine::Transform* rotation, bool instant);
  void UpdatePositionAndRotation(bool instant);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool wait_ = false;
};
