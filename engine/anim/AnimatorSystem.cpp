/*
 * Holds the registered animators and, in AfterUpdate, evaluates them with either scaled or
 * unscaled frame time, as each animator's own unscaledTime flag asks.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) { animators_.Add(animator); }

void AnimatorSystem::Remove(Animator* animator) { animators_.Remove(animator); }

void AnimatorSystem::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
  animators_.ForEach([&](Animator& a) { a.Evaluate(a.unscaledTime ? unscaledDeltaTime : deltaTime); });
}

std::size_t AnimatorSystem::count() const { return animators_.size(); }

}  // namespace engine
