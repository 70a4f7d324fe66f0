#pragma once
// A character's state machine. A requested state is entered by the machine's
// every-frame step, through its StateTransition, never in the middle of the
// caller's code; while a change is being carried out new requests are
// dropped. The current state is stepped every frame without a change.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/core/State.h"
#include "game/core/StateTransition.h"

class StateMachine : public engine::Behaviour {
 public:
  // Designer-set; made in memory (enterDelay 0) on first use when not set.
  engine::Ref<StateTransition> m_StateTransition;
  engine::Ref<State> _currentState;
  engine::Ref<State> _nextState;
  bool _inTransition = false;

  StateTransition* GetStateTransition();
  void SetStateTransition(StateTransition* transition) { m_StateTransition = transition; }

  virtual State* CurrentState() const { return _currentState.get(); }
  // A request: the state changes in a later step, not now.
  virtual void SetCurrentState(State* value) { Transition(value); }

  // The T on the machine's object, added when there is none.
  template <class T>
  T* GetState() {
    T* state = GetComponent<T>();
    return state ? state : AddComponent<T>();
  }
  template <class T>
  void ChangeState() {
    SetCurrentState(GetState<T>());
  }

  virtual void Transition(State* value);
  void Update() override;

 private:
  std::unique_ptr<StateTransition> ownTransition_;
};
