#pragma once
// The generic character: a scene object with a state machine, one or more
// motors and an animation controller on its model. It owns no movement of
// its own; movement requests go to the current motor, and derived
// characters choose their state every frame.
#include <type_traits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMotor.h"
#include "game/characters/ICharacterAnimationController.h"
#include "game/core/State.h"
#include "game/core/StateMachine.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class CharacterMoveWithPlatform;

template <class TBaseState, class TAnimationController>
class CharacterBaseController : public engine::Behaviour {
  static_assert(std::is_base_of_v<State, TBaseState>, "a character's base state must be a State");
  static_assert(std::is_base_of_v<ICharacterAnimationController, TAnimationController>,
                "a character's animation member must implement ICharacterAnimationController");

 public:
  // The visual model: turned by the motors, gives Forward, and LookAt with a
  // target measures from it.
  engine::Ref<engine::Transform> character;
  engine::Ref<TAnimationController> animation;
  float moveSpeed = 10;
  float rotationSpeed = 10;
  // The first one is the default motor.
  std::vector<engine::Ref<CharacterMotor>> motors;

  virtual engine::Vector3 Velocity() const;
  virtual float Speed() const { return moveSpeed; }
  virtual void SetSpeed(float value) { moveSpeed = value; }
  virtual float CurrentSpeed() const;
  virtual engine::Vector3 Forward() const;
  virtual bool IsAlive() const { return isAlive_; }
  virtual engine::Transform* ActivePlatform() const;

  engine::Rigidbody* rigidbody() const { return rigidbody_.get(); }
  StateMachine* stateMachine() const { return stateMachine_.get(); }
  CharacterMoveWithPlatform* moveWithPlatform() const { return moveWithPlatform_.get(); }
  CharacterMotor* CurrentMotor() const { return currentMotor.get(); }

  void Awake() override;
  void Start() override;

  virtual bool HasReached(const engine::Vector3& destination, float maxDistance) const;
  virtual bool MovePosition(const engine::Vector3& position);
  // None: no look direction, the character keeps its heading.
  virtual bool LookAt(engine::Transform* target);
  virtual bool LookAt(const engine::Vector3& direction);
  virtual bool Stop();
  virtual bool IsMoving() const;
  virtual bool SetDestination(const engine::Vector3& destination);
  virtual void SetActivePlatform(engine::Transform* platform);

  // Every motor on the scene object off, listed or not (a dead character).
  void DisableInput();
  template <class T>
  void SetCurrentMotor() {
    static_assert(std::is_base_of_v<CharacterMotor, T>);
    DisableInput();
    currentMotor = GetComponent<T>();
    if (currentMotor) currentMotor->SetEnabled(true);
  }
  // An index outside `motors` is refused with a warning and changes nothing.
  void SetCurrentMotor(int index);

  template <class T>
  T* GetState() {
    static_assert(std::is_base_of_v<TBaseState, T>);
    return stateMachine_ ? stateMachine_->template GetState<T>() : nullptr;
  }
  template <class T>
  void ChangeState() {
    static_assert(std::is_base_of_v<TBaseState, T>);
    if (stateMachine_) stateMachine_->template ChangeState<T>();
  }

 protected:
  // Derived characters decide what dying means; the base never clears it.
  void SetIsAlive(bool value) { isAlive_ = value; }
  engine::Ref<CharacterMotor> currentMotor;

 private:
  bool isAlive_ = true;
  engine::Ref<engine::Rigidbody> rigidbody_;
  engine::Ref<StateMachine> stateMachine_;
  engine::Ref<CharacterMoveWithPlatform> moveWithPlatform_;
};
