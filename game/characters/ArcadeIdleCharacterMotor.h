#pragma once
// The player's joystick walking in the arcade mode: the stick turns the
// model, and the walker carries the character where the model faces, as
// fast as the stick is pushed. Joystick up is world +z whatever the camera.
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMotor.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine
class CharacterMovement;
class TouchJoystick;

class ArcadeIdleCharacterMotor : public CharacterMotor {
 public:
  engine::Vector3 velocity() const override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool MovePosition(const engine::Vector3& position) override;
  bool LookAt(const engine::Vector3& direction) override;

  // The joystick's report of this frame.
  void OnInput(engine::Vector2 value) { input = value; }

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
  engine::Vector3 lookAt;
  engine::Vector2 input;

 private:
  void Listen();
  void StopListening();
  // The joystick whose reports arrive here; a joystick switched off or
  // destroyed reports nothing more, and the character must not walk on.
  engine::Ref<TouchJoystick> joystick_;
};
