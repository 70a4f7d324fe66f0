#pragma once
// What the character controller drives: a motor moves and turns the
// character. Concrete motors say which requests they support; the base
// supports none (they return false) and reports no velocity. A motor runs
// only while its component is enabled; the controller keeps one enabled.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class AICharacterController;

class CharacterMotor : public engine::Behaviour {
 public:
  virtual float currentSpeed() const { return velocity().magnitude(); }
  virtual engine::Vector3 velocity() const { return engine::Vector3::zero(); }

  void Awake() override;

  virtual bool MovePosition(const engine::Vector3& position) { return false; }
  virtual bool SetDestination(const engine::Vector3& position) { return false; }
  virtual bool Stop() { return false; }
  virtual bool LookAt(const engine::Vector3& direction) { return false; }

  AICharacterController* Character() const { return character.get(); }

 protected:
  // The controller on the same scene object, found on creation.
  engine::Ref<AICharacterController> character;
};
