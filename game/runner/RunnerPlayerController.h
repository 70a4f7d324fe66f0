#pragma once
// The runner: follows the level's path by itself once the run has started
// and is placed sideways by the swipe input. In Horizontal mode the follower
// carries the root and the visible body is shifted inside it; in Bezier mode
// the follower itself gets the lateral offset.
#include "engine/events/Event.h"
#include "engine/events/FieldListener.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Scene;
class Spline;
class SplineFollower;
class Transform;
}  // namespace engine
class PowerController;

class RunnerPlayerController : public engine::Behaviour {
 public:
  enum class MovementType { Horizontal = 0, Bezier = 1 };

  MovementType movementType = MovementType::Horizontal;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> ragdoll;
  engine::Ref<engine::Transform> character;
  float speed = 0;
  float slowModifier = 1;
  engine::Ref<engine::Spline> splineToFollow;
  engine::Ref<engine::SplineFollower> splineFollower;
  bool allowRotation = true;
  engine::Ref<engine::Transform> rotationTransform;
  float rotationSpeed = 5;
  float maxRotationAngle = 40;
  engine::Ref<PowerController> powerController;
  // Run-time only: nothing writes them yet, so the runner never leans.
  engine::Vector3 rotationAmount;
  engine::Quaternion forwardRotation = engine::Quaternion(0, 0, 0, 0);

  engine::Transform* Character() const { return character.get(); }
  PowerController* GetPowerController() const { return powerController.get(); }
  // A runner without a power controller counts as alive.
  bool IsAlive() const;

  RunnerPlayerController();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void FindPath();
  virtual void Death() {}
  virtual void UpdateAnimator();
  virtual void SimpleHorizontalMovement(float position);
  virtual void BezierHorizontalMovement(float position);
  virtual void ProcessMovementByInput(float variation);
  virtual void ProcessRotation();
  virtual void ProcessForwardMovement();
  virtual void SimpleForwardMovement();
  virtual void BezierForwardMovement();

 private:
  void OnSceneLoaded(engine::Scene&) { FindPath(); }
  engine::ListenerToken sceneLoadedToken_ = 0;
  // Only an enabled runner listens for its power running out.
  engine::FieldListener<PowerController> powerListener_;
};
