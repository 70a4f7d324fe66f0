#pragma once
// First-person walking: the keyboard axes drive the walker (full strafe and
// forward input), the mouse turns the root object left and right and tilts
// the camera up and down within clampAngle.
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMotor.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine
class CharacterMovement;

class FPSCharacterMotor : public CharacterMotor {
 public:
  // The first-person camera: a child whose object is switched with the motor.
  engine::Ref<engine::Transform> camera;
  float mouseSensitivity = 100;  // degrees per second per unit of mouse axis
  float clampAngle = 80;         // degrees

  engine::Vector3 velocity() const override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool MovePosition(const engine::Vector3& position) override;

  float RotY() const { return rotY; }
  float RotX() const { return rotX; }

 protected:
  virtual void UpdateParameters();
  virtual void UpdateAnimator();
  virtual void UpdateMovement();
  virtual void UpdateRotation();

  engine::Ref<engine::CharacterController> controller;
  engine::Ref<CharacterMovement> movement;
  float moveSpeed = 0;
  float rotationSpeed = 0;
  engine::Ref<engine::Transform> characterTransform;
  engine::Ref<engine::Animator> animator;
  float rotY = 0;
  float rotX = 0;

 private:
  void ReadAngles();
};
