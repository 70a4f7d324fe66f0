/*
 * Drives a character through a navigation agent: the agent supplies position and velocity, while
 * the motor turns the model and feeds the animator. Each Update refreshes the parameters first,
 * because the turning, speed and animation steps after it read them. Move orders reach the agent
 * only while AgentUsable() holds.
 */
#include "game/characters/AICharacterMotor.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/CharacterMotorSteps.h"

using namespace engine;

namespace {
// Slower than this the character is shuffling, not walking: it faces its LookAt.
constexpr float kWalkTurnSpeed = 0.3f;
}  // namespace

// Without an agent the velocity is zero, which makes UpdateRotation fall back to lookAt.
Vector3 AICharacterMotor::velocity() const { return agent_ ? agent_->velocity() : Vector3::zero(); }

void AICharacterMotor::Awake() {
  CharacterMotor::Awake();
  agent_ = GetComponent<NavMeshAgent>();
  if (agent_) agent_->updateRotation = false;  // the motor turns the model itself
}

void AICharacterMotor::Start() {
  UpdateParameters();
  character_motor::ResetLocalRotation(transform(), characterTransform.get());
}

void AICharacterMotor::OnEnable() {
  if (agent_) agent_->SetEnabled(true);
  UpdateParameters();
  character_motor::ResetLocalRotation(transform(), characterTransform.get());
}

void AICharacterMotor::OnDisable() {
  if (agent_) agent_->SetEnabled(false);
}

void AICharacterMotor::Update() {
  UpdateParameters();
  UpdateRotation();
  UpdateMovement();
  UpdateAnimator();
}

bool AICharacterMotor::AgentUsable() const { return agent_ && agent_->enabled() && agent_->isOnNavMesh(); }

bool AICharacterMotor::MovePosition(const Vector3& position) {
  // Warp moves the agent along with the object. If there is no usable agent or the warp fails, the
  // transform is set directly, so the call reports true either way.
  if (!AgentUsable() || !agent_->Warp(position)) transform().SetPosition(position);
  return true;
}

bool AICharacterMotor::SetDestination(const Vector3& position) {
  if (!AgentUsable()) return false;
  // Stop leaves the agent stopped, and a new destination alone would not set it walking again.
  agent_->SetStopped(false);
  return agent_->SetDestination(position);
}

bool AICharacterMotor::Stop() {
  if (AgentUsable()) agent_->SetStopped(true);
  return true;
}

// Only stores the direction; UpdateRotation turns the model toward it over the following frames,
// while the character is not walking.
bool AICharacterMotor::LookAt(const Vector3& direction) {
  lookAt = direction;
  return true;
}

void AICharacterMotor::UpdateParameters() {
  character_motor::UpdateParameters(character.get(), moveSpeed, rotationSpeed, characterTransform, animator);
}

void AICharacterMotor::UpdateAnimator() { character_motor::UpdateAnimator(animator.get(), currentSpeed(), moveSpeed); }

void AICharacterMotor::UpdateMovement() {
  // Copied every frame, so a change of moveSpeed takes effect in the middle of a walk.
  if (agent_) agent_->speed = moveSpeed;
}

void AICharacterMotor::UpdateRotation() {
  Vector3 v = velocity();
  // Height is dropped, so a slope neither tilts the model nor counts as walking speed. A velocity
  // of (0.3, 2, 0.4) gives 0.5 and faces the walk; (0.1, 2, 0) gives 0.1 and faces lookAt.
  Vector3 walk(v.x, 0, v.z);
  Vector3 heading = walk.magnitude() > kWalkTurnSpeed ? walk : lookAt;
  character_motor::TurnToward(characterTransform.get(), heading, rotationSpeed, World::Current().time().deltaTime);
}

static TypeRegistration<AICharacterMotor> registration("AICharacterMotor",
                                                       [](auto& t) { t.template Base<CharacterMotor>(); });
