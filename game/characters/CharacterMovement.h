#pragma once
// A walker for a character moved by the kinematic character body: walking
// and running, jumping (with a wait between jumps so that holding the button
// does not bounce), gravity, sliding down steep or "Slide"-tagged ground and,
// if allowed, steering in the air. The input is (strafe, forward) in the
// object's own frame; the motors set it and the walking speed every frame.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

class CharacterMovement : public engine::Behaviour {
 public:
  float m_WalkSpeed = 6;
  float m_RunSpeed = 11;
  bool m_LimitDiagonalSpeed = true;
  bool m_ToggleRun = false;
  float m_JumpSpeed = 8;
  float m_Gravity = 20;
  float m_FallingThreshold = 10;
  bool m_SlideWhenOverSlopeLimit = false;
  bool m_SlideOnTaggedObjects = false;
  float m_SlideSpeed = 12;
  bool m_AirControl = false;
  float m_AntiBumpFactor = 0.75f;
  int m_AntiBunnyHopFactor = 1;

  engine::Vector2 m_Input;
  engine::Vector3 m_MoveDirection;
  bool m_Grounded = false;
  engine::Ref<engine::CharacterController> m_Controller;
  engine::Transform* m_Transform = nullptr;
  float m_Speed = 0;
  engine::RaycastHit m_Hit;
  float m_FallStartLevel = 0;
  bool m_Falling = false;
  float m_SlideLimit = 0;
  float m_RayDistance = 0;
  engine::Vector3 m_ContactPoint;
  bool m_PlayerControl = false;
  int m_JumpTimer = 0;

  float WalkSpeed() const { return m_WalkSpeed; }
  void SetWalkSpeed(float speed) { m_WalkSpeed = speed; }
  void SetInput(const engine::Vector2& input) { m_Input = input; }

  // Called on landing after a fall higher than m_FallingThreshold.
  virtual void OnFell(float fallDistance) {}

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(engine::ControllerColliderHit& hit) override;

 private:
  // The slide down the ground under the body; zero where the ground is flat.
  engine::Vector3 SlideDirection() const;
  bool OnSlideGround(float slope) const;
};
