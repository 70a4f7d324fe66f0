/*
 * Relays the model's clip events to code listeners and swaps attack clips by name. Each receiver
 * raises its matching event with this component as the sender, so a listener can tell which
 * character it came from. Clip overrides meet in OverrideClip, which needs
 * animatorOverrideController to be set beforehand.
 */
#include "game/characters/CharacterAnimationControllerBase.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollController.h"

// A derived class that overrides this must still call it, or animator stays null and the ragdoll
// switches leave the animation alone.
void CharacterAnimationControllerBase::Awake() { animator = GetComponent<engine::Animator>(); }

void CharacterAnimationControllerBase::AttackBegin() { OnAttackBegin.Invoke(this, {}); }
void CharacterAnimationControllerBase::AttackHit() { OnAttackHit.Invoke(this, {}); }
void CharacterAnimationControllerBase::AttackDone() { OnAttackDone.Invoke(this, {}); }
void CharacterAnimationControllerBase::SpawnProjectiles() { OnSpawnProjectiles.Invoke(this, {}); }
void CharacterAnimationControllerBase::LaunchProjectiles() { OnLaunchProjectiles.Invoke(this, {}); }
// The index passes through unchecked; its meaning and range are up to the listeners.
void CharacterAnimationControllerBase::PlayFX(int index) { OnPlayFx.Invoke(this, PlayFxEventArgs{index}); }

void CharacterAnimationControllerBase::OverrideAttackClip(engine::AnimationClipRef clip) {
  OverrideClip("Attack", std::move(clip));
}

// The number is appended as it is: index 2 replaces "Attack2", and index 0 replaces "Attack0", not
// the plain "Attack".
void CharacterAnimationControllerBase::OverrideAttackClip(int index, engine::AnimationClipRef clip) {
  OverrideClip("Attack" + std::to_string(index), std::move(clip));
}

void CharacterAnimationControllerBase::OverrideClip(const std::string& original, engine::AnimationClipRef clip) {
  if (!animatorOverrideController) {
    engine::Log::Warning("OverrideAttackClip: " + sceneObject().Path() +
                         " has no override controller; the clip \"" + original + "\" is kept");
    return;
  }
  // SetClip reports false when no clip has the original name, which is how a wrong index shows up
  // in the log.
  if (!animatorOverrideController->SetClip(original, std::move(clip)))
    engine::Log::Warning("OverrideAttackClip: the controller of " + sceneObject().Path() + " has no clip \"" +
                         original + "\"");
}

// The animator and the ragdoll are each optional; a model with just one of them still switches
// that one.
void CharacterAnimationControllerBase::EnableRagdoll() {
  if (animator) animator->SetEnabled(false);
  if (auto* ragdoll = GetComponent<RagdollController>()) ragdoll->ToggleRagdoll(true);
}

void CharacterAnimationControllerBase::DisableRagdoll() {
  if (auto* ragdoll = GetComponent<RagdollController>()) ragdoll->ToggleRagdoll(false);
  if (animator) animator->SetEnabled(true);
}

static engine::TypeRegistration<CharacterAnimationControllerBase> registration(
    "CharacterAnimationControllerBase", [](auto& t) {
      t.template Base<engine::Behaviour>();
      // Clip events find their receivers by these strings, so they must match the names stored in
      // the clips.
      t.Method("AttackBegin", &CharacterAnimationControllerBase::AttackBegin);
      t.Method("AttackHit", &CharacterAnimationControllerBase::AttackHit);
      t.Method("AttackDone", &CharacterAnimationControllerBase::AttackDone);
      t.Method("SpawnProjectiles", &CharacterAnimationControllerBase::SpawnProjectiles);
      t.Method("LaunchProjectiles", &CharacterAnimationControllerBase::LaunchProjectiles);
      t.Method("PlayFX", &CharacterAnimationControllerBase::PlayFX);
      t.Method("EnableRagdoll", &CharacterAnimationControllerBase::EnableRagdoll);
      t.Method("DisableRagdoll", &CharacterAnimationControllerBase::DisableRagdoll);
    });
