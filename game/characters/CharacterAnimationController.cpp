/*
 * Puts an override controller between the animator and its original controller, and keeps it in
 * the member that the base class's clip overrides work through.
 */
#include "game/characters/CharacterAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/data/Reflect.h"

void CharacterAnimationController::Awake() {
  // The base step finds the animator, so it must run before the check below.
  CharacterAnimationControllerBase::Awake();
  // Without an animator or a controller there is nothing to override; the
  // clip overrides then warn.
  if (!animator || !animator->runtimeAnimatorController()) return;
  animatorOverrideController =
      std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  // The animator plays from the same object the member holds, so a clip set there later applies to
  // this animator.
  animator->SetRuntimeAnimatorController(animatorOverrideController);
}

static engine::TypeRegistration<CharacterAnimationController> registration("CharacterAnimationController",
                                                                           [](auto& t) {
                                                                             t.template Base<CharacterAnimationControllerBase>();
                                                                             t.Order(-1);
                                                                           });
