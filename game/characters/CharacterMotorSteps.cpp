/*
 * Steps shared by the motors, working on fields the caller passes in and keeping no state of their
 * own. UpdateParameters supplies the model, speeds and animator that the other steps take.
 */
#include "game/characters/CharacterMotorSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterController.h"

using namespace engine;

namespace character_motor {

namespace {
// Two rotations this close (as four-vectors) count as the same.
bool Same(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 0.999999f; }
}  // namespace

void UpdateParameters(const AICharacterController* character, float& moveSpeed, float& rotationSpeed,
                      Ref<Transform>& characterTransform, Ref<Animator>& animator) {
  // Without a controller the caller's earlier values stay.
  if (!character) return;
  moveSpeed = character->moveSpeed;
  rotationSpeed = character->rotationSpeed;
  characterTransform = character->character;
  AICharacterAnimationController* animation = character->Animation();
  animator = animation ? animation->Animator() : nullptr;
}

void UpdateAnimator(Animator* animator, float currentSpeed, float moveSpeed) {
  if (!animator) return;
  // Speed is a share of full speed: 5 out of 10 gives 0.5. A zero moveSpeed gives 0 instead of a
  // division by zero.
  animator->SetFloat("Speed", moveSpeed > 0 ? currentSpeed / moveSpeed : 0.0f);
}

void TurnToward(Transform* model, const Vector3& heading, float rotationSpeed, float dt) {
  if (!model) return;
  Vector3 flat(heading.x, 0, heading.z);
  // A heading with no horizontal part has no direction to face.
  if (flat.sqrMagnitude() < 1e-10f) return;
  Quaternion want = Quaternion::LookRotation(flat, Vector3::up());
  Quaternion now = model->rotation();
  if (Same(want, now)) return;
  // At speed 10 and a 0.02 s frame the model covers 0.2 of the remaining turn; the clamp stops a
  // long frame from overshooting.
  model->SetRotation(Quaternion::Lerp(now, want, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
}

void ResetLocalRotation(Transform& root, Transform* model) {
  if (!model) return;
  Quaternion local = root.localRotation();
  if (Same(local, Quaternion::identity())) return;
  // The root goes first, since turning it would carry a child model along.
  root.SetLocalRotation(Quaternion::identity());
  model->SetRotation(local);
}

float SignedAngle(float degrees) {
  // fmod keeps the sign, so 270 becomes -90 and -190 becomes 170.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace character_motor
