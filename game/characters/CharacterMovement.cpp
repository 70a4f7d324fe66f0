/*
 * Turns input into one velocity, m_MoveDirection, and moves the body by it at every physics step.
 * The result of that move decides m_Grounded, which picks the branch of the next step: on the
 * ground the velocity is rebuilt from slide, walk or jump, in the air it is kept and gravity adds
 * up in it. Start must have run first, since it supplies the body, the ray length and the slide
 * limit.
 */
#include "game/characters/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// With both axes at 1 the input is about 1.414 long, and times 0.7071 it is about 1, as fast as
// walking straight.
constexpr float kDiagonal = 0.7071f;
}

void CharacterMovement::Start() {
  m_Transform = &transform();
  m_Controller = GetComponent<CharacterController>();
  m_Speed = m_WalkSpeed;
  if (CharacterController* body = m_Controller.get()) {
    // Reaches from the body's middle past its foot: height 2 and radius 0.5 give 1.5. Read once,
    // so a later change of the body's size is not followed.
    m_RayDistance = body->height * 0.5f + body->radius;
    m_SlideLimit = body->slopeLimit - 0.1f;
  }
  // Starts at the full wait, so the first jump needs none.
  m_JumpTimer = m_AntiBunnyHopFactor;
}

void CharacterMovement::Update() {
  // A button press lasts one frame, and a physics step may not run in that frame, so the toggle is
  // read here.
  if (m_ToggleRun && m_Grounded && Input::GetButtonDown("Run")) m_Speed = m_Speed == m_WalkSpeed ? m_RunSpeed : m_WalkSpeed;
}

void CharacterMovement::OnControllerColliderHit(ControllerColliderHit& hit) { m_ContactPoint = hit.point; }

bool CharacterMovement::OnSlideGround(float slope) const {
  if (slope > m_SlideLimit && m_SlideWhenOverSlopeLimit) return true;
  return m_SlideOnTaggedObjects && m_Hit.collider && m_Hit.collider->sceneObject().CompareTag("Slide");
}

Vector3 CharacterMovement::SlideDirection() const {
  // Mirrors the normal downward and removes the part that points into the ground, leaving the
  // steepest way down. A 30 degree slope with normal (0.5, 0.866, 0) gives (0.75, -0.433, 0),
  // normalized to (0.866, -0.5, 0). On flat ground nothing is left, hence the length test before
  // normalizing.
  Vector3 n = m_Hit.normal.normalized();
  Vector3 down(n.x, -n.y, n.z);
  Vector3 along = down - n * Vector3::Dot(down, n);
  return along.sqrMagnitude() > 1e-8f ? along.normalized() : Vector3::zero();
}

void CharacterMovement::FixedUpdate() {
  CharacterController* body = m_Controller.get();
  if (!body || !m_Transform) return;
  const float dt = World::Current().time().fixedDeltaTime;
  const float ix = std::clamp(m_Input.x, -1.0f, 1.0f), iy = std::clamp(m_Input.y, -1.0f, 1.0f);
  const float k = (ix == 0 || iy == 0) ? 1.0f : (m_LimitDiagonalSpeed ? kDiagonal : 1.0f);
  const Vector3 position = m_Transform->position();

  if (m_Grounded) {
    m_Hit = RaycastHit();
    // Over an edge the ray from the middle can miss the ground the body rests on, so a second one
    // starts a unit above the last contact. If both miss, the slope counts as 0.
    if (!Physics::Raycast(position, Vector3::down(), m_Hit, m_RayDistance))
      Physics::Raycast(m_ContactPoint + Vector3::up(), Vector3::down(), m_Hit);
    const float slope = m_Hit.collider ? Vector3::Angle(m_Hit.normal, Vector3::up()) : 0.0f;

    if (m_Falling) {
      m_Falling = false;
      // With a fall from 20 and a threshold of 10, landing at 8 reports 12, and landing at 10 or
      // higher reports nothing.
      if (position.y < m_FallStartLevel - m_FallingThreshold) OnFell(m_FallStartLevel - position.y);
    }
    if (!m_ToggleRun) m_Speed = Input::GetKey(KeyCode::LeftShift) ? m_RunSpeed : m_WalkSpeed;

    // Flat ground tagged for sliding has no way down: the character walks there.
    const Vector3 slide = OnSlideGround(slope) ? SlideDirection() : Vector3::zero();
    if (slide != Vector3::zero()) {
      m_MoveDirection = slide * m_SlideSpeed;
      m_PlayerControl = false;
    } else {
      // The downward part presses the body to the ground so that it stays grounded over small
      // drops. It scales with speed: 0.75 at speed 6 is 4.5 units per second.
      m_MoveDirection = m_Transform->TransformDirection(Vector3(ix * k, -m_AntiBumpFactor, iy * k)) * m_Speed;
      m_PlayerControl = true;
    }

    // The wait counts only grounded steps with the button up, so a held button never jumps again
    // by itself.
    if (!Input::GetButton("Jump")) {
      ++m_JumpTimer;
    } else if (m_JumpTimer >= m_AntiBunnyHopFactor) {
      m_MoveDirection.y = m_JumpSpeed;
      m_JumpTimer = 0;
    }
  } else {
    if (!m_Falling) {
      m_Falling = true;
      // The fall is measured from the first step in the air, not from the peak of a jump.
      m_FallStartLevel = position.y;
    }
    // After a slide m_PlayerControl is false, so there is no steering until the character has
    // walked on ground again.
    if (m_AirControl && m_PlayerControl) {
      m_MoveDirection.x = ix * m_Speed * k;
      m_MoveDirection.z = iy * m_Speed * k;
      m_MoveDirection = m_Transform->TransformDirection(m_MoveDirection);
    }
  }

  // Gravity is scaled by dt here and the whole velocity again in Move, which makes it an
  // acceleration.
  m_MoveDirection.y -= m_Gravity * dt;
  m_Grounded = (body->Move(m_MoveDirection * dt) & CollisionBelow) != 0;
}

static TypeRegistration<CharacterMovement> registration("CharacterMovement", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("m_WalkSpeed", &CharacterMovement::m_WalkSpeed);
  t.Field("m_RunSpeed", &CharacterMovement::m_RunSpeed);
  t.Field("m_LimitDiagonalSpeed", &CharacterMovement::m_LimitDiagonalSpeed);
  t.Field("m_ToggleRun", &CharacterMovement::m_ToggleRun);
  t.Field("m_JumpSpeed", &CharacterMovement::m_JumpSpeed);
  t.Field("m_Gravity", &CharacterMovement::m_Gravity);
  t.Field("m_FallingThreshold", &CharacterMovement::m_FallingThreshold);
  t.Field("m_SlideWhenOverSlopeLimit", &CharacterMovement::m_SlideWhenOverSlopeLimit);
  t.Field("m_SlideOnTaggedObjects", &CharacterMovement::m_SlideOnTaggedObjects);
  t.Field("m_SlideSpeed", &CharacterMovement::m_SlideSpeed);
  t.Field("m_AirControl", &CharacterMovement::m_AirControl);
  t.Field("m_AntiBumpFactor", &CharacterMovement::m_AntiBumpFactor);
  t.Field("m_AntiBunnyHopFactor", &CharacterMovement::m_AntiBunnyHopFactor);
});
