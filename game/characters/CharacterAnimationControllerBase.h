#pragma once
// What the animation controllers of characters share. It sits on the model
// next to the animator and turns the clips' timed events (its receivers, called by
// name) into code events for the combat and enemy logic, replaces the
// attack clip through an override controller when it has one, and switches
// the model between animation and ragdoll physics.
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/characters/ICharacterAnimationController.h"
#include "game/characters/PlayFxEventArgs.h"

namespace engine {
class AnimatorOverrideController;
}

class CharacterAnimationControllerBase : public engine::Behaviour, public ICharacterAnimationController {
 public:
  engine::Ref<engine::Animator> animator;
  // Only CharacterAnimationController makes one; the others work with one
  // given by code.
  std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController;

  engine::EventHandler<> OnAttackBegin;
  engine::EventHandler<> OnAttackHit;
  engine::EventHandler<> OnAttackDone;
  engine::EventHandler<> OnSpawnProjectiles;
  engine::EventHandler<> OnLaunchProjectiles;
  engine::EventHandler<PlayFxEventArgs> OnPlayFx;

  engine::Animator* Animator() const override { return animator.get(); }

  // Finds the animator on the same scene object.
  void Awake() override;

  // Receivers of the clips' events.
  virtual void AttackBegin();
  virtual void AttackHit();
  virtual void AttackDone();
  virtual void SpawnProjectiles();
  virtual void LaunchProjectiles();
  virtual void PlayFX(int index);

  // The replacement for the clip named "Attack", or "Attack<index>". Without
  // an override controller, or when the controller has no such clip, a
  // warning says so and nothing changes.
  void OverrideAttackClip(engine::AnimationClipRef clip);
  void OverrideAttackClip(int index, engine::AnimationClipRef clip);

  // The animator goes off before the bodies go physical, and comes back
  // after they are kinematic again, so the two never fight over the pose.
  void EnableRagdoll();
  void DisableRagdoll();

 private:
  void OverrideClip(const std::string& original, engine::AnimationClipRef clip);
};
