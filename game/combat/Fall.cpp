/*
 * Triggers the death animation, then brings the body down as a ragdoll or by a short tilt of the
 * model.
 */
#include "game/combat/Fall.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/RagdollController.h"

void Fall::Down(AICharacterController& character) {
  AICharacterAnimationController* animation = character.Animation();
  if (animation && animation->Animator()) animation->Animator()->SetTrigger("Dead");
  if (animation && animation->GetComponent<RagdollController>()) {
    animation->EnableRagdoll();
    // The ragdoll has the body now, so the tilt must not run too.
    return;
  }
  if (engine::Transform* model = character.character.get()) {
    // Added to the present angles: (0, 90, 0) becomes (-85, 90, 0).
    const engine::Vector3 lying = model->localEulerAngles() + engine::Vector3{-85, 0, 0};
    engine::TransformTweens::LocalRotate(*model, lying, 0.35f)->SetTarget(model);
  }
}
