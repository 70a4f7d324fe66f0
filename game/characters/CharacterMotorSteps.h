#pragma once
// The steps the concrete motors share: taking the character's speeds, model
// and animator, setting the animator's "Speed", and turning the model toward
// a heading. Each motor keeps its own copies of the parameters.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class AICharacterController;

namespace character_motor {

// Copies the character's speeds, model and animator; nothing without a character.
void UpdateParameters(const AICharacterController* character, float& moveSpeed, float& rotationSpeed,
                      engine::Ref<engine::Transform>& characterTransform, engine::Ref<engine::Animator>& animator);

// "Speed" = currentSpeed / moveSpeed: 1 at full walking speed, and 0 for a
// character that has no walking speed (never a division by zero).
void UpdateAnimator(engine::Animator* animator, float currentSpeed, float moveSpeed);

// Turns the model a fraction rotationSpeed × dt of the way toward looking
// along `heading` (height ignored). A heading with no horizontal part (zero,
// or straight up or down) is no heading: the model keeps its rotation.
void TurnToward(engine::Transform* model, const engine::Vector3& heading, float rotationSpeed, float dt);

// The root object never turns: a turn given to it in the scene goes to the model.
void ResetLocalRotation(engine::Transform& root, engine::Transform* model);

// Degrees folded into -180..180, so that a pitch of 350 reads as -10.
float SignedAngle(float degrees);

}  // namespace character_motor
