#pragma once
// The AI character every game character derives from: starts in the idle
// state and asks NextState() every frame which state it wants. Asking for
// the current state costs nothing (the machine ignores it), so derived
// characters simply ask each frame for the state that fits.
#include "game/characters/AICharacterAnimationController.h"
#include "game/characters/AICharacterBaseState.h"
#include "game/characters/CharacterBaseController.h"
#include "game/characters/IAICharacter.h"

class AICharacterController : public CharacterBaseController<AICharacterBaseState, AICharacterAnimationController>,
                              public IAICharacter {
  using Base = CharacterBaseController<AICharacterBaseState, AICharacterAnimationController>;

 public:
  AICharacterAnimationController* Animation() const override { return animation.get(); }

  void Start() override;
  void Update() override { NextState(); }

  // The character's operations answer for IAICharacter too.
  engine::Vector3 Velocity() const override { return Base::Velocity(); }
  engine::Vector3 Forward() const override { return Base::Forward(); }
  engine::Transform* ActivePlatform() const override { return Base::ActivePlatform(); }
  bool MovePosition(const engine::Vector3& position) override { return Base::MovePosition(position); }
  bool HasReached(const engine::Vector3& destination, float maxDistance) const override {
    return Base::HasReached(destination, maxDistance);
  }
  bool LookAt(engine::Transform* target) override { return Base::LookAt(target); }
  bool LookAt(const engine::Vector3& direction) override { return Base::LookAt(direction); }
  bool Stop() override { return Base::Stop(); }
  bool IsMoving() const override { return Base::IsMoving(); }
  bool SetDestination(const engine::Vector3& position) override { return Base::SetDestination(position); }
  void SetActivePlatform(engine::Transform* platform) override { Base::SetActivePlatform(platform); }

 protected:
  virtual void NextState() {}
};
