/*
 * Fills an empty animator field on Start from the component on the same object; an animator
 * already set is kept.
 */
#include "game/runner/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"

void AnimationController::TakeAnimator() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

static engine::TypeRegistration<AnimationController> registration("AnimationController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("animator", &AnimationController::animator);
});
