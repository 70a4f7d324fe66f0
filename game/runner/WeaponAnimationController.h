#pragma once
// Drives a weapon's animator: the looping shoot clip plays while the run
// lasts, at a speed of "Fire Rate", and its clip event raises OnShoot once
// per shot (shots per second = "Fire Rate" / shoot clip length).
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class ParticleEffect;
}  // namespace engine
class GameManager;
class WeaponsManager;

class WeaponAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  // Raised once per shot.
  engine::Callback OnShoot;
  // The muzzle flash, played on every shot of the animation; optional.
  engine::Ref<engine::ParticleEffect> shootFX;

  void Start() override;
  void OnDestroy() override;

  void StartShooting();
  void UpdateValues();
  void Dead() {}
  // Called by the event in the shoot clip.
  void OnShootEvent();

 private:
  void TakeAnimator();
  // The managers outlive nothing here, but this component may go first
  // (a weapon dropped with its runner), so it leaves their lists itself.
  engine::Ref<GameManager> game_;
  engine::Ref<WeaponsManager> weapons_;
};
