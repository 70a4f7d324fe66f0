/*
 * Turns the last stick report into walking, one Update at a time. OnInput leaves the stick value
 * in input; Update then refreshes the speeds and model from the controller, turns the model, moves
 * along its new facing and feeds the animator. Rotation has to run before movement, because the
 * movement step overwrites input and the stick's own heading is lost.
 */
#include "game/characters/ArcadeIdleCharacterMotor.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/CharacterMotorSteps.h"
#include "game/characters/CharacterMovement.h"
#include "game/core/TouchJoystick.h"

using namespace engine;

namespace {
// A stick pushed less than this is resting: it does not turn the character.
constexpr float kDeadZone = 0.01f;
}  // namespace

Vector3 ArcadeIdleCharacterMotor::velocity() const { return controller ? controller->velocity() : Vector3::zero(); }

void ArcadeIdleCharacterMotor::Awake() {
  CharacterMotor::Awake();
  controller = GetComponent<CharacterController>();
  movement = GetComponent<CharacterMovement>();
}

void ArcadeIdleCharacterMotor::Start() {
  UpdateParameters();
  character_motor::ResetLocalRotation(transform(), characterTransform.get());
}

void ArcadeIdleCharacterMotor::OnEnable() {
  if (controller) controller->SetEnabled(true);
  if (movement) movement->SetEnabled(true);
  Listen();
  // This fills characterTransform, so it comes before the reset below, which does nothing without
  // a model.
  UpdateParameters();
  character_motor::ResetLocalRotation(transform(), characterTransform.get());
}

void ArcadeIdleCharacterMotor::OnDisable() {
  if (controller) controller->SetEnabled(false);
  if (movement) movement->SetEnabled(false);
  StopListening();
}

// Dropping the old subscription first keeps repeated calls from adding this motor twice.
void ArcadeIdleCharacterMotor::Listen() {
  StopListening();
  joystick_ = TouchJoystick::Instance();
  if (joystick_) joystick_->onInput.AddListener(this, &ArcadeIdleCharacterMotor::OnInput);
}

void ArcadeIdleCharacterMotor::StopListening() {
  if (joystick_) joystick_->onInput.RemoveListener(this, &ArcadeIdleCharacterMotor::OnInput);
  joystick_ = nullptr;
}

void ArcadeIdleCharacterMotor::Update() {
  if (!joystick_ || !joystick_->isActiveAndEnabled()) {
    input = Vector2::zero();
    // Only a missing joystick is looked up again; one that is merely inactive keeps its
    // subscription.
    if (!joystick_) Listen();  // a joystick made after this motor woke
  }
  UpdateParameters();
  UpdateRotation();
  UpdateMovement();
  UpdateAnimator();
}

bool ArcadeIdleCharacterMotor::MovePosition(const Vector3& position) {
  transform().SetPosition(position);
  return true;
}

bool ArcadeIdleCharacterMotor::LookAt(const Vector3& direction) {
  lookAt = direction;
  return true;
}

void ArcadeIdleCharacterMotor::UpdateParameters() {
  character_motor::UpdateParameters(character.get(), moveSpeed, rotationSpeed, characterTransform, animator);
}

void ArcadeIdleCharacterMotor::UpdateAnimator() {
  character_motor::UpdateAnimator(animator.get(), currentSpeed(), moveSpeed);
}

// Stick x and y become world x and z, so a push of (0, 1) asks for heading (0, 0, 1). At rest the
// last LookAt direction applies, and a zero one leaves the model as it stands.
void ArcadeIdleCharacterMotor::UpdateRotation() {
  Vector3 heading = input.magnitude() > kDeadZone ? Vector3(input.x, 0, input.y) : lookAt;
  character_motor::TurnToward(characterTransform.get(), heading, rotationSpeed, World::Current().time().deltaTime);
}

void ArcadeIdleCharacterMotor::UpdateMovement() {
  if (!movement) return;
  movement->SetWalkSpeed(moveSpeed);
  // The push keeps its length but takes the model's direction: a stick at (0.6, 0.8) has length 1,
  // and a model still facing +z gives (0, 1), so the character walks a curve while it turns.
  const float m = input.magnitude();
  const Vector3 f = characterTransform ? characterTransform->forward() : transform().forward();
  input = Vector2(f.x * m, f.z * m);
  movement->SetInput(input);
}

static TypeRegistration<ArcadeIdleCharacterMotor> registration("ArcadeIdleCharacterMotor",
                                                               [](auto& t) { t.template Base<CharacterMotor>(); });
