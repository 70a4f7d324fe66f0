/*
 * Keeps the view as two angles, rotY for the root and rotX for the camera, which the mouse changes
 * and each frame writes back as whole rotations. Walking is left to the CharacterMovement on the
 * same object, which gets its speed and input from here every frame. Enabling and disabling the
 * motor switches the body, the walker and the camera with it. A missing body, walker or camera is
 * skipped.
 */
#include "game/characters/FPSCharacterMotor.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/CharacterMotorSteps.h"
#include "game/characters/CharacterMovement.h"

using namespace engine;

Vector3 FPSCharacterMotor::velocity() const { return controller ? controller->velocity() : Vector3::zero(); }

void FPSCharacterMotor::Awake() {
  CharacterMotor::Awake();
  controller = GetComponent<CharacterController>();
  movement = GetComponent<CharacterMovement>();
}

void FPSCharacterMotor::ReadAngles() {
  Vector3 e = transform().localRotation().eulerAngles();
  rotY = e.y;
  // Angles come back in 0..360: a slight upward tilt is 350, which clamped
  // as it is would throw the view 80 degrees down.
  rotX = character_motor::SignedAngle(e.x);
}

void FPSCharacterMotor::Start() {
  ReadAngles();
  UpdateParameters();
}

void FPSCharacterMotor::OnEnable() {
  if (controller) controller->SetEnabled(true);
  if (movement) movement->SetEnabled(true);
  if (camera) camera->sceneObject().SetActive(true);
  // Read again because the root may have been turned while the motor was off; with the old angles
  // the next Update would snap it back.
  ReadAngles();
  UpdateParameters();
}

void FPSCharacterMotor::OnDisable() {
  if (controller) controller->SetEnabled(false);
  if (movement) movement->SetEnabled(false);
  if (camera) camera->sceneObject().SetActive(false);
}

void FPSCharacterMotor::Update() {
  // Comes first, since the movement and the animator below both use moveSpeed.
  UpdateParameters();
  UpdateRotation();
  UpdateMovement();
  UpdateAnimator();
}

bool FPSCharacterMotor::MovePosition(const Vector3& position) {
  // Sets the position directly instead of moving through the body, so it always answers true.
  transform().SetPosition(position);
  return true;
}

void FPSCharacterMotor::UpdateParameters() {
  character_motor::UpdateParameters(character.get(), moveSpeed, rotationSpeed, characterTransform, animator);
}

void FPSCharacterMotor::UpdateAnimator() { character_motor::UpdateAnimator(animator.get(), currentSpeed(), moveSpeed); }

void FPSCharacterMotor::UpdateRotation() {
  const float dt = World::Current().time().deltaTime;
  // At sensitivity 100, an axis value of 0.5 over 0.02 seconds turns the view by 1 degree.
  rotY += Input::GetAxis("Mouse X") * mouseSensitivity * dt;
  rotX -= Input::GetAxis("Mouse Y") * mouseSensitivity * dt;
  // The stored angle itself is clamped, so pushing past the limit builds up nothing and the view
  // turns back at once.
  rotX = std::clamp(rotX, -clampAngle, clampAngle);
  transform().SetLocalRotation(Quaternion::Euler(0, rotY, 0));
  if (camera) camera->SetLocalRotation(Quaternion::Euler(rotX, 0, 0));
}

void FPSCharacterMotor::UpdateMovement() {
  // Enabled every frame, so the body and the walker do not stay off while this motor runs.
  if (controller) controller->SetEnabled(true);
  if (!movement) return;
  movement->SetEnabled(true);
  movement->SetWalkSpeed(moveSpeed);
  // The walker clamps each axis to -1..1: at moveSpeed 4 a fully pressed key gives 4 here and
  // counts as 1 there.
  movement->SetInput({Input::GetAxisRaw("Horizontal") * moveSpeed, Input::GetAxisRaw("Vertical") * moveSpeed});
}

static TypeRegistration<FPSCharacterMotor> registration("FPSCharacterMotor", [](auto& t) {
  t.template Base<CharacterMotor>();
  t.Field("camera", &FPSCharacterMotor::camera);
  t.Field("mouseSensitivity", &FPSCharacterMotor::mouseSensitivity);
  t.Field("clampAngle", &FPSCharacterMotor::clampAngle);
});
